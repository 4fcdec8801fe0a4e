# Entry points. Every target sets up what it needs first, so a fresh Debian 12 machine needs nothing else.
BUILD ?= build
JOBS ?= $(shell nproc)
SANITIZE ?=
ifneq ($(SANITIZE),)
  BUILD := build-sanitize
  CMAKE_FLAGS += -DGLYPH_SANITIZE=ON
endif

FUZZ_SECONDS ?= 60

.PHONY: all setup configure build play test bench fuzz format clean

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

# The fuzz targets (tests/fuzz) with clang's libFuzzer, ASan and UBSan, each run FUZZ_SECONDS
# (0: over its seed corpus only, as CI does).
fuzz: setup
	@cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 > /dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@scripts/fuzz build-fuzz $(FUZZ_SECONDS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build build-sanitize build-fuzz
