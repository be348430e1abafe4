#pragma once

// A relay on 127.0.0.1 in front of a real server: it passes the bytes of each connection
// both ways unchanged (TLS stays between the program and the server), until the test
// tells it to hold back or cut what the server sends after so many more bytes. That is
// how a test sees a real server go silent or drop the connection in the middle of an
// answer. One connection at a time; a new one is taken when the last has ended.

#include <QtGlobal>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class TcpRelay
{
public:
    explicit TcpRelay(int serverPort) : serverPort_(serverPort)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(listener_, 4) == 0
            && ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
        if (::pipe(wake_) != 0)
            port_ = 0;
        if (port_ > 0)
            thread_ = std::thread([this] { run(); });
    }
    ~TcpRelay()
    {
        stop_ = true;
        if (::write(wake_[1], "x", 1) < 0) {
        }
        if (thread_.joinable())
            thread_.join();
        ::close(listener_);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    int port() const { return port_; }
    // After `bytes` more from the server, the rest is held back (the server seems silent).
    void holdAfter(qint64 bytes) { set(bytes, false); }
    // After `bytes` more from the server, both sides of the connection are closed.
    void cutAfter(qint64 bytes) { set(bytes, true); }
    // Everything passes again (a held connection too).
    void passAll() { set(-1, false); }

private:
    static sockaddr_in loopback(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(port));
        return address;
    }
    void set(qint64 bytes, bool cut)
    {
        cut_ = cut;
        budget_ = bytes;
        if (::write(wake_[1], "x", 1) < 0) {
        }
    }

    void run()
    {
        while (!stop_) {
            pollfd waiting[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (::poll(waiting, 2, -1) <= 0)
                continue;
            if (waiting[1].revents)
                drainWake();
            if (!(waiting[0].revents & POLLIN))
                continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address = loopback(serverPort_);
            if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                relay(client, server);
            ::close(server);
            ::close(client);
        }
    }

    void drainWake()
    {
        char bytes[64];
        if (::read(wake_[0], bytes, sizeof bytes) < 0) {
        }
    }

    void relay(int client, int server)
    {
        char buffer[16384];
        while (!stop_) {
            const qint64 budget = budget_;
            const bool holding = budget == 0 && !cut_;
            if (budget == 0 && cut_)
                return;
            pollfd fds[3] = {{client, POLLIN, 0}, {server, short(holding ? 0 : POLLIN), 0}, {wake_[0], POLLIN, 0}};
            if (::poll(fds, 3, -1) <= 0)
                continue;
            if (fds[2].revents)
                drainWake();
            if (fds[0].revents) {
                const ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0 || !sendAll(server, buffer, n))
                    return;
            }
            if (fds[1].revents && !holding) {
                const qint64 room = budget_ < 0 ? qint64(sizeof buffer) : std::min<qint64>(budget_, sizeof buffer);
                if (room == 0)
                    continue;
                const ssize_t n = ::read(server, buffer, size_t(room));
                if (n <= 0 || !sendAll(client, buffer, n))
                    return;
                if (budget_ > 0)
                    budget_ -= n;
            }
        }
    }

    static bool sendAll(int fd, const char* data, ssize_t size)
    {
        while (size > 0) {
            const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return true;
    }

    int serverPort_;
    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::atomic_bool stop_{false};
    std::atomic<qint64> budget_{-1};
    std::atomic_bool cut_{false};
    std::thread thread_;
};
