# Trailspin — the two commands that matter: `make play` and `make test`.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
SANITIZE ?= 0
TSAN ?= 0
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
CMAKE_FLAGS += -DTRAILSPIN_SANITIZE=ON -DTRAILSPIN_BENCH=OFF
else ifeq ($(TSAN),1)
BUILD_DIR ?= build-tsan
CMAKE_FLAGS += -DTRAILSPIN_TSAN=ON -DTRAILSPIN_BENCH=OFF
else
BUILD_DIR ?= build
endif

# Debian packages the build, the tests and the desktop player need (xvfb and xauth: the tests
# open the real window under a virtual X server).
PACKAGES := cmake g++ make pkg-config libsqlite3-dev nlohmann-json3-dev libfmt-dev libbox2d-dev \
            libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libsdl2-ttf-dev \
            libsdl2-image-dev fonts-dejavu-core fonts-inter fonts-material-design-icons-iconfont \
            xvfb xauth clang-format \
            clang libclang-rt-14-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build test play bench fuzz clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The tests need the game and the test binary, not the benchmarks.
test: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target trailspin trailspin_tests
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Only the game itself: the tests and benchmarks are for `make test` and `make bench`.
play: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS) --target trailspin
	./scripts/play $(BUILD_DIR)/trailspin

bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target trailspin_bench
	$(BUILD_DIR)/bench/trailspin_bench --benchmark_min_time=0.2

# The fuzz build is the whole game instrumented, without tests or benchmarks; -O1 keeps it quick to
# build while the sanitizers still see every access. FUZZ_SECONDS bounds each target's run.
fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTRAILSPIN_FUZZ=ON -DTRAILSPIN_BENCH=OFF \
	  -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target trailspin_fuzz_targets
	./scripts/fuzz build-fuzz

clean:
	rm -rf build build-sanitize build-tsan build-fuzz
