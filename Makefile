# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CMAKE_FLAGS ?=
ARGS ?=

.PHONY: all setup configure build run test bench clean test-sanitize fuzz fuzz-seeds test-kill-full

all: build

setup:
	@bash tools/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/yuvantra $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)

# The whole suite and every fuzz corpus under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# build folder of its own. Any report fails the run: undefined behaviour is fatal, leaks are on.
SANITIZE_DIR ?= build-sanitize
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-sanitize: setup
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYUVANTRA_SANITIZE=ON \
		-DYUVANTRA_BUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# The fuzz targets with libFuzzer (clang). `make fuzz` builds them; FUZZ_SECONDS=n also runs each
# target for n seconds over a scratch copy of its corpus (new inputs land in $(FUZZ_DIR)/corpus/;
# copy what adds coverage into tests/data/fuzz/<target>/ with `-merge=1`).
FUZZ_DIR ?= build-fuzz
FUZZ_CXX ?= clang++
FUZZ_SECONDS ?= 0
FUZZ_TARGETS = fuzz_save fuzz_table fuzz_registries fuzz_prefs fuzz_keys fuzz_cloud
fuzz:
	@bash tools/setup fuzz
	@CXX=$(FUZZ_CXX) cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYUVANTRA_LIBFUZZER=ON \
		-DYUVANTRA_BUILD_TESTS=OFF -DYUVANTRA_BUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets fuzz_make_seeds
	@if [ "$(FUZZ_SECONDS)" -gt 0 ]; then for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/artifacts/$$t; \
		$(FUZZ_DIR)/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -max_len=262144 -timeout=10 -rss_limit_mb=4096 \
			-artifact_prefix=$(FUZZ_DIR)/artifacts/$$t/ $(FUZZ_DIR)/corpus/$$t tests/data/fuzz/$$t || exit 1; \
	done; fi

# Rewrites the seed inputs (tests/data/fuzz/*/seed-*) from files the game writes.
fuzz-seeds: build
	./$(BUILD_DIR)/fuzz/fuzz_make_seeds tests/data/fuzz

# The kill-during-save test at its full length (the suite runs a shorter one).
KILL_RUNS ?= 320
test-kill-full: build
	cd $(BUILD_DIR) && RELIABILITY_KILLS=$(KILL_RUNS) ./tests/test_reliability --gtest_filter='KillDuringSave.*'
