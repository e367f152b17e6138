# Entry points for developers and CI. The build itself lives in CMakeLists.txt
# and CMakePresets.json; build folders are build/<preset>.

SHELL := /bin/bash
.SHELLFLAGS := -euo pipefail -c

JOBS ?= $(shell nproc)
# Emscripten's optimiser loads its node modules from here.
export NODE_PATH := /usr/share/nodejs

CXX_DIRS := platform Scripts systems scenes apps tests bench fuzz

.PHONY: test build web play bench bench-web lighthouse format format-check clean fuzz fuzz-build fuzz-merge soak

test:
	bash tools/bootstrap
	$(MAKE) --no-print-directory format-check
	cmake --preset debug
	cmake --build --preset debug -j$(JOBS)
	ctest --preset debug -j$(JOBS) --output-on-failure
	cmake --preset asan
	cmake --build --preset asan -j$(JOBS)
	ctest --preset asan -j$(JOBS) --output-on-failure
	cmake --preset webcheck
	cmake --build --preset webcheck -j$(JOBS)
	cmake --preset web
	cmake --build --preset web -j$(JOBS)
	bash tests/e2e/run.sh
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_TEST_SECONDS)

build:
	cmake --preset debug
	cmake --build --preset debug -j$(JOBS)

# The browser game as static files in build/web/dist.
web:
	cmake --preset web
	cmake --build --preset web -j$(JOBS)

# Builds the web game and the native program (no test suites), then serves the game on this
# machine (PLAY_ARGS="--lan" for a phone on the same network, PLAY_ARGS="--port 8000" for
# another port).
play:
	bash tools/bootstrap
	$(MAKE) --no-print-directory web
	cmake --preset debug
	cmake --build --preset debug -j$(JOBS) --target larivex
	build/debug/apps/larivex/larivex play $(PLAY_ARGS)

bench:
	cmake --preset release
	cmake --build --preset release -j$(JOBS) --target larivex_bench
	build/release/bench/larivex_bench

# The web game's figures beside their goals (wire, start-up plain and slowed, frame intervals,
# long tasks, C++ frame cost, stalls, revisit, memory, axe-core) in headless Chromium, with the
# browser tests' playwright-core. Exits 1 when a goal is missed, 2 when it could not measure.
bench-web:
	$(MAKE) --no-print-directory web
	cmake --preset debug
	cmake --build --preset debug -j$(JOBS) --target larivex
	if [[ ! -d tests/e2e/node_modules || tests/e2e/package-lock.json -nt tests/e2e/node_modules ]]; \
	  then (cd tests/e2e && npm ci --no-audit --no-fund --loglevel=error); fi
	node bench/web/measure.js

# Lighthouse 12.2.3's mobile performance and accessibility scores of `larivex play`; installs
# that version into build/lighthouse on first use.
lighthouse:
	$(MAKE) --no-print-directory web
	cmake --preset debug
	cmake --build --preset debug -j$(JOBS) --target larivex
	bash bench/web/lighthouse.sh

format:
	find $(CXX_DIRS) -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 \
	  | xargs -0 -r clang-format -i

# Fails, naming each file, when a C++ file differs from what clang-format makes of it.
format-check:
	find $(CXX_DIRS) -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 \
	  | xargs -0 -r clang-format --dry-run --Werror

clean:
	rm -rf build

# ---- fuzzers ----
# Each libFuzzer target runs FUZZ_SECONDS from its seed corpus in fuzz/corpus/NAME (read only);
# what it finds goes to build/fuzz/found/NAME, a failing input to build/fuzz/crashes/. `make test`
# runs each for FUZZ_TEST_SECONDS so they keep building. `make fuzz-merge` adds the inputs a
# run found that reach new code to the committed corpus.
FUZZ_SECONDS ?= 180
FUZZ_TEST_SECONDS ?= 5
FUZZERS := json_reader record_folder preference_file sim_script http_request

fuzz-build:
	bash tools/bootstrap
	cmake --preset fuzz
	cmake --build --preset fuzz -j$(JOBS) --target fuzzers

fuzz: fuzz-build
	mkdir -p build/fuzz/crashes
	for name in $(FUZZERS); do \
	  mkdir -p build/fuzz/found/$$name fuzz/corpus/$$name; \
	  echo "fuzz: $$name for $(FUZZ_SECONDS) s"; \
	  build/fuzz/fuzz/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) -timeout=20 -rss_limit_mb=2048 \
	    -max_len=65536 -print_final_stats=1 -artifact_prefix=build/fuzz/crashes/$$name- \
	    build/fuzz/found/$$name fuzz/corpus/$$name 2>build/fuzz/$$name.log \
	    || { tail -n 60 build/fuzz/$$name.log; exit 1; }; \
	  grep -E '^stat::(number_of_executed_units|new_units_added)' build/fuzz/$$name.log || true; \
	done

fuzz-merge: fuzz-build
	for name in $(FUZZERS); do \
	  build/fuzz/fuzz/fuzz_$$name -merge=1 fuzz/corpus/$$name build/fuzz/found/$$name \
	    2>build/fuzz/$$name-merge.log || { tail -n 20 build/fuzz/$$name-merge.log; exit 1; }; \
	done

# ---- load and abuse ----
# 200 keep-alive clients for 20 s, then 200 slow-header clients for 60 s with a normal request
# every quarter second, then 200 MB of header lines on one connection; loopback only. Serves
# build/web/dist when it is built, else a stand-in of the same size. SOAK_ARGS passes options
# (see bench/soak/PlaySoak.cpp), e.g. SOAK_ARGS="--slow-seconds 20".
soak:
	cmake --preset release
	cmake --build --preset release -j$(JOBS) --target larivex larivex_play_soak
	build/release/bench/larivex_play_soak --larivex build/release/apps/larivex/larivex \
	  $$( [[ -f build/web/dist/index.html ]] && echo --dir build/web/dist ) $(SOAK_ARGS)
