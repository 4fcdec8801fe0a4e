# Entry points. Every target sets up what it needs first, so a fresh Debian 12 machine needs nothing else.
BUILD ?= build
JOBS ?= $(shell nproc)
SANITIZE ?=
ifneq ($(SANITIZE),)
  BUILD := build-sanitize
  CMAKE_FLAGS += -DGLYPH_SANITIZE=ON
endif

FUZZ_SECONDS ?= 60

.PHONY: all setup configure build play test bench soak fuzz format clean setup-web web test-web serve-web

all: build

setup:
	@scripts/setup-deps

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@scripts/bench $(BUILD)

# The long soak alone (500 levels in one game, also part of `make bench`). `make soak SANITIZE=1`
# plays it under the address and undefined-behaviour sanitizers, leak check at exit included:
# any report fails it. That run takes one to two hours.
soak: build
	@$(BUILD)/bin/soak_bench

# The fuzz targets (tests/fuzz) with clang's libFuzzer, ASan and UBSan, each run FUZZ_SECONDS
# (0: over its seed corpus only, as CI does).
fuzz: setup
	@cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 > /dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@scripts/fuzz build-fuzz $(FUZZ_SECONDS)
# The browser build (web/) into build-web/, its page in build-web/page/.
WEB_BUILD ?= build-web
# Optimised for size: the wasm is most of the first screen's download (-Os: a fifth less gzipped
# than -O3).
WEB_BUILD_TYPE ?= MinSizeRel
# emcmake's own node flag is one node 20 refuses; linking optimised code needs Debian's acorn.
WEB_EMULATOR := -DCMAKE_CROSSCOMPILING_EMULATOR="node;--no-experimental-fetch"
export NODE_PATH := /usr/share/nodejs
# serve-web listens on this machine only; HOST=0.0.0.0 lets a phone on the same network in.
HOST ?= 127.0.0.1
PORT ?= 8080

setup-web:
	@scripts/setup-deps --web

web: setup-web
	@emcmake cmake -S web -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(WEB_BUILD_TYPE) $(WEB_EMULATOR) > /dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS)

# The wasm unit tests under node, then the page in headless chromium against the native game.
test-web: web build
	@cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS)
	@node tests/web/run.mjs --page $(WEB_BUILD)/page --native $(BUILD)/bin/glyph-run

# Our own small server (web/serve.mjs): the build's gzip copies, ETags and no-cache revalidation.
serve-web: web
	@node web/serve.mjs --dir $(WEB_BUILD)/page --host $(HOST) --port $(PORT)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build build-sanitize build-fuzz build-web
