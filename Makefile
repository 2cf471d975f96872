# Meowt: one-command set-up. `make play` runs the game, `make test` runs every test.
# Both install what is missing first (Debian packages, as root or through sudo).

JOBS ?= $(shell nproc)
PACKAGES := cmake ninja-build g++ pkg-config ccache \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  nlohmann-json3-dev libfmt-dev libcurl4-openssl-dev libssl-dev libsqlite3-dev \
  libutfcpp-dev libvorbis-dev libpng-dev libunibreak-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev \
  fonts-noto-cjk librsvg2-bin sox libsox-fmt-all xvfb xauth
FUZZ_PACKAGES := clang libclang-rt-14-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: setup build dev play test bench fuzz clean

# Installs only the packages that are missing; a second run does nothing.
setup:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -q && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; \
	else echo "All packages present."; fi

# The release build (build/): the shipping version, no test-build features.
build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# An optimised test build (build-dev/): odd version; editor, GM controls, --level, logging.
dev: setup
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

# Opens a window when a display is available; otherwise plays headless and writes a screenshot.
play: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./build/meowt; \
	else mkdir -p out && ./build/meowt --headless --frames 240 --screenshot out/play.png && \
	  echo "No display: ran headless, screenshot written to out/play.png"; fi

test: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	./build/bench/meowt_bench --benchmark_counters_tabular=true

fuzz:
	@missing=$$(for p in $(FUZZ_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then $(SUDO) apt-get update -q && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; fi
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEOWT_FUZZ=ON -DMEOWT_BUILD_TESTS=OFF -DMEOWT_BUILD_BENCH=OFF >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target fuzzers

clean:
	rm -rf build build-dev build-asan build-fuzz
