# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CMAKE_FLAGS ?=
ARGS ?=

.PHONY: all setup configure build run test bench clean test-sanitize fuzz fuzz-merge fuzz-seeds test-kill-full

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
# SANITIZER_PROBE=ON adds the deliberately broken test that proves the run fails on a report; it is
# passed on every run so that it never stays on in the folder's cache.
SANITIZER_PROBE ?= OFF
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan-suppressions.txt
test-sanitize: setup
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYUVANTRA_SANITIZE=ON \
		-DYUVANTRA_BUILD_BENCH=OFF -DYUVANTRA_SANITIZER_PROBE=$(SANITIZER_PROBE) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# The fuzz targets with libFuzzer (clang). `make fuzz` builds them; FUZZ_SECONDS=n also runs every
# target for n seconds, all at once under `nice -n 19`, each over a scratch copy of its corpus (new
# inputs land in $(FUZZ_DIR)/corpus/<target>/, findings in $(FUZZ_DIR)/artifacts/<target>/, the log in
# $(FUZZ_DIR)/logs/<target>.log); `make fuzz-merge` then keeps in tests/data/fuzz/<target>/ only the
# grown inputs that add coverage.
FUZZ_DIR ?= build-fuzz
FUZZ_CXX ?= clang++
FUZZ_SECONDS ?= 0
FUZZ_TARGETS = fuzz_save fuzz_table fuzz_registries fuzz_prefs fuzz_keys fuzz_cloud
FUZZ_FLAGS = -max_len=262144 -timeout=10 -rss_limit_mb=4096
fuzz:
	@bash tools/setup fuzz
	@CXX=$(FUZZ_CXX) cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYUVANTRA_LIBFUZZER=ON \
		-DYUVANTRA_BUILD_TESTS=OFF -DYUVANTRA_BUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets fuzz_make_seeds
	@if [ "$(FUZZ_SECONDS)" -gt 0 ]; then \
		mkdir -p $(FUZZ_DIR)/logs; \
		for t in $(FUZZ_TARGETS); do \
			mkdir -p $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/artifacts/$$t; \
			nice -n 19 $(FUZZ_DIR)/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) $(FUZZ_FLAGS) \
				-artifact_prefix=$(FUZZ_DIR)/artifacts/$$t/ $(FUZZ_DIR)/corpus/$$t tests/data/fuzz/$$t \
				> $(FUZZ_DIR)/logs/$$t.log 2>&1 & pids="$$pids $$!"; \
		done; \
		failed=0; for pid in $$pids; do wait $$pid || failed=1; done; \
		for t in $(FUZZ_TARGETS); do echo "$$t: $$(grep -E '^(Done|#[0-9]+.*DONE)' $(FUZZ_DIR)/logs/$$t.log | tail -1)"; done; \
		ls $(FUZZ_DIR)/artifacts/*/* 2>/dev/null && failed=1; \
		exit $$failed; \
	fi

# Keeps what a fuzz run grew that adds coverage, and keeps the corpora small: the inputs already in
# tests/data/fuzz/<target>/ start the merge, the grown inputs of at most FUZZ_MERGE_MAX_BYTES are
# offered to libFuzzer's -merge=1 (edges only, no hit counts), and only those it takes are copied in
# as grown-<sha1>. Seeds and kept findings stay as they are.
FUZZ_MERGE_MAX_BYTES ?= 2048
fuzz-merge:
	@for t in $(FUZZ_TARGETS); do \
		rm -rf $(FUZZ_DIR)/merged/$$t $(FUZZ_DIR)/offered/$$t && mkdir -p $(FUZZ_DIR)/merged/$$t $(FUZZ_DIR)/offered/$$t && \
		cp tests/data/fuzz/$$t/* $(FUZZ_DIR)/merged/$$t/ && \
		find $(FUZZ_DIR)/corpus/$$t -type f -size -$$(($(FUZZ_MERGE_MAX_BYTES) + 1))c \
			-exec cp {} $(FUZZ_DIR)/offered/$$t/ \; && \
		nice -n 19 $(FUZZ_DIR)/fuzz/$$t -merge=1 -use_counters=0 $(FUZZ_FLAGS) $(FUZZ_DIR)/merged/$$t \
			$(FUZZ_DIR)/offered/$$t > $(FUZZ_DIR)/logs/$$t.merge.log 2>&1 || exit 1; \
		for f in $(FUZZ_DIR)/merged/$$t/*; do \
			[ -e tests/data/fuzz/$$t/$$(basename $$f) ] || cp $$f tests/data/fuzz/$$t/grown-$$(basename $$f); \
		done; \
		echo "$$t: $$(grep -Eo '[0-9]+ new files.*' $(FUZZ_DIR)/logs/$$t.merge.log | tail -1)"; \
	done

# Rewrites the seed inputs (tests/data/fuzz/*/seed-*) from files the game writes.
fuzz-seeds: build
	./$(BUILD_DIR)/fuzz/fuzz_make_seeds tests/data/fuzz

# The kill-during-save test at its full length (the suite runs a shorter one).
KILL_RUNS ?= 320
test-kill-full: build
	cd $(BUILD_DIR) && RELIABILITY_KILLS=$(KILL_RUNS) ./tests/test_reliability --gtest_filter='KillDuringSave.*'
