# Entry points for developers and CI. The build itself lives in CMakeLists.txt
# and CMakePresets.json; build folders are build/<preset>.

SHELL := /bin/bash
.SHELLFLAGS := -euo pipefail -c

JOBS ?= $(shell nproc)
# Emscripten's optimiser loads its node modules from here.
export NODE_PATH := /usr/share/nodejs

CXX_DIRS := platform Scripts scenes apps tests bench

.PHONY: test build web play bench bench-web format format-check clean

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

build:
	cmake --preset debug
	cmake --build --preset debug -j$(JOBS)

# The browser game as static files in build/web/dist.
web:
	cmake --preset web
	cmake --build --preset web -j$(JOBS)

# Builds the web game and the native program, then serves the game on this machine
# (PLAY_ARGS="--lan" for a phone on the same network).
play:
	bash tools/bootstrap
	$(MAKE) --no-print-directory web build
	build/debug/apps/larivex/larivex play $(PLAY_ARGS)

bench:
	cmake --preset release
	cmake --build --preset release -j$(JOBS) --target larivex_bench
	build/release/bench/larivex_bench

# The web game's budgets (download, start-up, frame work, memory) in headless Chromium, with the
# browser tests' playwright-core.
bench-web:
	$(MAKE) --no-print-directory web build
	if [[ ! -d tests/e2e/node_modules || tests/e2e/package-lock.json -nt tests/e2e/node_modules ]]; \
	  then (cd tests/e2e && npm ci --no-audit --no-fund --loglevel=error); fi
	node bench/web/measure.js

format:
	find $(CXX_DIRS) -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 \
	  | xargs -0 -r clang-format -i

# Fails, naming each file, when a C++ file differs from what clang-format makes of it.
format-check:
	find $(CXX_DIRS) -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 \
	  | xargs -0 -r clang-format --dry-run --Werror

clean:
	rm -rf build
