#!/bin/sh
# Builds the benchmarks in Release in build-bench/ and runs them: the table
# cursor against the engine's own limit, then the program's start-up and the
# names and addresses window, then the name and address list printed to PDF,
# then the report window's preview of every address,
# then the schedule details window and its day planner, then packing
# attachments against the zip program, then receiving 1,000 messages from
# the test IMAP server against libcurl alone.
# Extra arguments go to every benchmark program
# (e.g. --benchmark_filter=locate).
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$here" -B "$here/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUILLERY_BUILD_BENCH=ON -DQUILLERY_BUILD_TESTS=OFF
cmake --build "$here/build-bench" --target bench_table_cursor bench_startup bench_report_pdf bench_report_preview bench_schedule_details bench_zip bench_mail_receive
"$here/build-bench/bin/bench_table_cursor" "$@"
"$here/build-bench/bin/bench_startup" "$@"
"$here/build-bench/bin/bench_report_pdf" "$@"
"$here/build-bench/bin/bench_report_preview" "$@"
"$here/build-bench/bin/bench_schedule_details" "$@"
"$here/build-bench/bin/bench_zip"
"$here/build-bench/bin/bench_mail_receive"
