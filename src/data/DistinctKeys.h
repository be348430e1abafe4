#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// Numbers the distinct byte strings it is shown, in the order first seen.
// The cursor keeps one for the texts of a column, which repeat a lot (address
// books, cities, names). Its hash is a plain multiply-and-shift: Qt's seeded
// string hash guards against keys chosen to collide and costs several times
// more, and these keys are values from the user's own file.
class DistinctKeys
{
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    DistinctKeys() : slots_(64) {}

    std::size_t size() const { return starts_.size(); }

    // The key's number, or None when it has not been inserted.
    std::uint32_t find(const void* data, std::size_t bytes) const
    {
        const std::uint64_t hash = hashOf(data, bytes);
        return slots_[slotFor(hash, data, bytes)].idPlusOne - 1;
    }

    // The key's number, and whether the key is new. The bytes are copied.
    std::pair<std::uint32_t, bool> insert(const void* data, std::size_t bytes)
    {
        const std::uint64_t hash = hashOf(data, bytes);
        const std::size_t at = slotFor(hash, data, bytes);
        if (slots_[at].idPlusOne != 0)
            return {slots_[at].idPlusOne - 1, false};
        const auto id = static_cast<std::uint32_t>(starts_.size());
        starts_.push_back(bytes_.size());
        bytes_.append(static_cast<const char*>(data), bytes);
        slots_[at] = {hash, id + 1};
        if (size() * 2 > slots_.size())
            grow();
        return {id, true};
    }

private:
    struct Slot
    {
        std::uint64_t hash = 0;
        std::uint32_t idPlusOne = 0; // 0: empty
    };

    static std::uint64_t hashOf(const void* data, std::size_t bytes)
    {
        constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ULL;
        const auto* at = static_cast<const unsigned char*>(data);
        std::uint64_t hash = (bytes + 1) * multiplier;
        for (; bytes >= 8; bytes -= 8, at += 8) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            hash = (hash ^ word) * multiplier;
            hash ^= hash >> 29;
        }
        if (bytes > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, at, bytes);
            hash = (hash ^ word) * multiplier;
            hash ^= hash >> 29;
        }
        return hash ^ (hash >> 32);
    }

    std::size_t keyBytes(std::uint32_t id) const
    {
        const std::size_t end = id + 1 < starts_.size() ? starts_[id + 1] : bytes_.size();
        return end - starts_[id];
    }

    // The slot holding the key, or the empty slot where it would go.
    std::size_t slotFor(std::uint64_t hash, const void* data, std::size_t bytes) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.idPlusOne == 0)
                return at;
            const std::uint32_t id = slot.idPlusOne - 1;
            if (slot.hash == hash && keyBytes(id) == bytes
                && (bytes == 0 || std::memcmp(bytes_.data() + starts_[id], data, bytes) == 0))
                return at;
        }
    }

    void grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.idPlusOne == 0)
                continue;
            std::size_t at = static_cast<std::size_t>(slot.hash) & mask;
            while (slots_[at].idPlusOne != 0)
                at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::vector<std::size_t> starts_; // where each key's bytes begin in bytes_
    std::string bytes_;
};
