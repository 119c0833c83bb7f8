# veltrane: `make run` builds and starts the program, `make test` builds and
# runs every test. Both install missing Debian packages first (as root);
# `make run` needs only the build packages, so it builds the program alone.

.PHONY: all build run test unit asan bench fuzz format clean release install deb preset-bare \
        preset-default preset-asan preset-fuzz

all: build

build:
	@scripts/ensure-deps
	@cmake --preset program >/dev/null
	@cmake --build --preset program

# In samples/, so the sample's name works as typed (WELCOME.BIN); what it
# writes there stays out of git. Ctrl-C, the dialog's way out, is no failure.
run: build
	cd samples && ../build-program/veltrane; status=$$?; [ $$status -eq 130 ] || exit $$status

# The cores make test may use (`taskset` and the like count).
CORES := $(shell nproc)
# The tests run side by side, two more than cores: each end-to-end test has
# its own tmux server and scratch directory and spends most of its time
# waiting on the terminal, and the timed ones measure their own process's
# waits (on 2 cores 33 s instead of 42 s for the normal build's tests).
TEST_JOBS ?= $(shell echo $$(( $(CORES) + 2 )))

# The builds two at a time, each on half the cores: one's long compiles
# (CLI11's options) and final links leave cores for the other. Each build's
# output comes whole when it ends.
BUILD_JOBS ?= $(shell echo $$(( ($(CORES) + 3) / 2 )))
preset-bare preset-default preset-asan preset-fuzz:
	@cmake --preset $(@:preset-%=%) >/dev/null
	@cmake --build --preset $(@:preset-%=%) -j $(BUILD_JOBS)

# The program alone with the test libraries hidden from CMake (as `make run`
# builds it on a machine without them), every test on the normal build, every
# test again under AddressSanitizer and UndefinedBehaviorSanitizer (the
# end-to-end tests then drive the sanitized binary), then a short run of each
# fuzzer.
test:
	@scripts/ensure-deps test
	@$(MAKE) --no-print-directory -j 2 -O preset-bare preset-default
	ctest --preset default -j $(TEST_JOBS)
	@$(MAKE) --no-print-directory -j 2 -O preset-asan preset-fuzz
	ctest --preset asan -j $(TEST_JOBS)
	scripts/run-fuzzers 10

bench:
	@scripts/ensure-deps test
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@failed=0; for bench in build-release/*_bench; do echo "== $$bench"; ./$$bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true || failed=1; done; \
	echo "== one command-line process against ansilove"; \
	scripts/process-speed build-release/veltrane || failed=1; \
	if [ $$failed -ne 0 ]; then echo "make bench: a ratio is over its limit (see OVER above)"; exit 1; fi

# The optimised, static program for installing and packaging.
release:
	@scripts/ensure-deps
	@cmake --preset release -DVELTRANE_BENCH=OFF >/dev/null
	@cmake --build --preset release --target veltrane

PREFIX ?= /usr/local
install: release
	DESTDIR="$(DESTDIR)" cmake --install build-release --prefix "$(PREFIX)"

# build-release/veltrane_VERSION_ARCH.deb
deb: release
	cd build-release && cpack -G DEB

fuzz:
	@scripts/ensure-deps test
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	scripts/run-fuzzers 60

format:
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

clean:
	rm -rf build build-program build-bare build-asan build-release build-fuzz
