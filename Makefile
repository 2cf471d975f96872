# Meowt: one-command set-up. `make play` runs the game, `make test` runs every test, `make web`
# builds the game for a browser page. Each installs what is missing first (Debian packages,
# as root or through sudo).

JOBS ?= $(shell nproc)
PACKAGES := cmake ninja-build g++ pkg-config ccache \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  nlohmann-json3-dev libfmt-dev libcurl4-openssl-dev libssl-dev libsqlite3-dev \
  libutfcpp-dev libvorbis-dev libpng-dev libunibreak-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev \
  fonts-noto-cjk librsvg2-bin sox libsox-fmt-all xvfb xauth xdotool \
  postgresql libpq-dev clang-format clang-tidy
FUZZ_PACKAGES := clang libclang-rt-14-dev
# What `make package` needs beyond the build: dpkg-shlibdeps (dpkg-dev) and the checkers.
PACKAGE_TOOLS := dpkg-dev lintian desktop-file-utils
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: setup build dev play test lint bench fuzz clean web web-dev web-setup web-test package package-check server server-stop server-test

# The browser build's libraries are built once into this folder (shared by every clone).
WEB_CACHE ?= $(HOME)/.cache/meowt-web
WEB_JOBS ?= 4
export WEB_CACHE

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
	$(MAKE) --no-print-directory lint-only

# The layout (.clang-format) of every C++ file we own and clang-tidy (.clang-tidy) on every unit
# of the sanitizer build; clang-tidy answers are cached, so a second run checks what changed.
lint: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	$(MAKE) --no-print-directory lint-only
lint-only:
	python3 tools/lint/lint.py --build build-asan -j $(JOBS)

# The game's own services (server/): a local PostgreSQL cluster in build/pg (run as the
# "postgres" user when started as root), the schema migrated, the sample codes and campaign
# documents loaded once, a throw-away TLS certificate in build/server-tls, and SERVER_PROCESSES
# service processes on 127.0.0.1:SERVER_PORT in the background (log: build/server.log).
# `make server-stop` stops them and the cluster.
SERVER_PORT ?= 8443
SERVER_PROCESSES ?= 8
SERVER_PG_PORT ?= 55432
SERVER_ENV = MEOWT_PG="host=127.0.0.1 port=$(SERVER_PG_PORT) dbname=meowt user=postgres" \
  MEOWT_CLIENT_ID=$${MEOWT_CLIENT_ID:-meowtclient0000001} \
  MEOWT_TLS_CERT=build/server-tls/cert.pem MEOWT_TLS_KEY=build/server-tls/key.pem
server: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target meowt-server meowt-admin
	server/pgcluster.sh start $(CURDIR)/build/pg $(SERVER_PG_PORT)
	@mkdir -p build/server-tls; [ -f build/server-tls/cert.pem ] || openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 \
	  -nodes -keyout build/server-tls/key.pem -out build/server-tls/cert.pem -days 30 -subj /CN=127.0.0.1 \
	  -addext subjectAltName=IP:127.0.0.1,DNS:localhost 2>/dev/null
	@$(SERVER_ENV) ./build/server/meowt-server --migrate-only
	@if [ ! -f build/pg/.sample-loaded ]; then \
	  $(SERVER_ENV) MEOWT_ADMIN_ACTOR=make ./build/server/meowt-admin import server/sample/codes.csv && \
	  $(SERVER_ENV) MEOWT_ADMIN_ACTOR=make ./build/server/meowt-admin put-document /AppConfig.json application/json server/sample/AppConfig.json && \
	  $(SERVER_ENV) MEOWT_ADMIN_ACTOR=make ./build/server/meowt-admin put-document /reserve/icon.png image/png assets/Assets/Spine/Transition/badge.png && \
	  $(SERVER_ENV) MEOWT_ADMIN_ACTOR=make ./build/server/meowt-admin put-document /reserve/banner.png image/png assets/Assets/Spine/Transition/fabric.png && \
	  touch build/pg/.sample-loaded; fi
	@if [ -f build/server.pid ] && kill -0 $$(cat build/server.pid) 2>/dev/null; then echo "meowt-server already running (pid $$(cat build/server.pid))"; \
	else $(SERVER_ENV) nohup ./build/server/meowt-server --port $(SERVER_PORT) --processes $(SERVER_PROCESSES) >build/server.log 2>&1 & echo $$! >build/server.pid; \
	  sleep 1; echo "meowt-server: $(SERVER_PROCESSES) processes on https://127.0.0.1:$(SERVER_PORT) (CA: build/server-tls/cert.pem; make server-stop)"; fi

server-stop:
	@if [ -f build/server.pid ]; then kill $$(cat build/server.pid) 2>/dev/null || true; rm -f build/server.pid; fi
	server/pgcluster.sh stop $(CURDIR)/build/pg

# The service's tests (their own cluster in build-asan/pg-test, started and stopped by ctest),
# the short burst, and the game's gift-code round trip against `make server`.
server-test: setup server
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) -R 'ServerPg|GiftCode|ServiceBurst'
	MEOWT_CDK_TEST_SERVICE=https://127.0.0.1:$(SERVER_PORT) MEOWT_CDK_TEST_CA=$(CURDIR)/build/server-tls/cert.pem \
	  MEOWT_CDK_TEST_PG="host=127.0.0.1 port=$(SERVER_PG_PORT) dbname=meowt user=postgres" \
	  ctest --preset asan -j 1 -R 'CdkRoundTripTest\.(RedemptionsAgainstTheService|MultiUseCodes)'

# The benchmarks, then the game's own memory per screen against the bare SDL + GL window
# (tools/perf/window_baseline) in windows under Xvfb (skipped without Xvfb); the full table with
# the 70-level autoplay is `tools/perf/memory.py`.
bench: build dev
	./build/bench/meowt_bench --benchmark_counters_tabular=true
	@if command -v Xvfb >/dev/null; then tools/perf/memory.py --skip-autoplay; \
	else echo "Xvfb missing: the memory table is skipped"; fi

# The Debian package of the release build: build/meowt_<version>_<arch>.deb (only the game
# and its content are built for it, not the tests).
package: setup
	@missing=$$(for p in $(PACKAGE_TOOLS); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then $(SUDO) apt-get update -q && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; fi
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target meowt meowt_package_docs
	rm -f build/meowt_*.deb
	cd build && cpack -G DEB >/dev/null
	@ls -l build/meowt_*.deb

# The package's checks: lintian (Debian's package checker) and the desktop entry's validator.
package-check: package
	lintian --info build/meowt_*.deb
	desktop-file-validate packaging/meowt.desktop

fuzz:
	@missing=$$(for p in $(FUZZ_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then $(SUDO) apt-get update -q && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; fi
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEOWT_FUZZ=ON -DMEOWT_BUILD_TESTS=OFF -DMEOWT_BUILD_BENCH=OFF >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target fuzzers

# The browser build (build-web/meowt.html with .js, .wasm and the packed content): Debian's
# emscripten; SDL2, SDL_image, SDL_mixer, SDL_ttf, FreeType, SQLite, OpenSSL's libcrypto,
# Ogg/Vorbis, fmt and the header libraries from Debian's sources, built once into WEB_CACHE.
web-setup:
	sh tools/web/setup.sh
	DEPS_JOBS=$${DEPS_JOBS:-8} bash tools/web/build-deps.sh

# The release page (build-web/): the shipping version, no developer controls, no frame counter.
web: web-setup
	. tools/web/env.sh && cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/WebToolchain.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DMEOWT_TEST_BUILD=OFF -DMEOWT_BUILD_TESTS=OFF -DMEOWT_BUILD_BENCH=OFF >/dev/null && \
	  cmake --build build-web -j $(WEB_JOBS)

# The test page (build-web-dev/): odd version, GM controls, the frame counter, ?level=N and
# the page test's probe.
web-dev: web-setup
	. tools/web/env.sh && cmake -S . -B build-web-dev -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/WebToolchain.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DMEOWT_TEST_BUILD=ON -DMEOWT_BUILD_TESTS=OFF -DMEOWT_BUILD_BENCH=OFF >/dev/null && \
	  cmake --build build-web-dev -j $(WEB_JOBS)

# Serves the test page on 127.0.0.1 and plays it in headless Chromium: the tutorial through
# real pointer events, a reload, the progress kept; then looks at the release page. Screenshots
# go to out/web/ and out/web-release/.
web-test: web web-dev
	@cd tools/web/pagetest && { [ -d node_modules/puppeteer-core ] || npm install --no-audit --no-fund --loglevel=error; }
	node tools/web/pagetest/run.js build-web-dev out/web
	node tools/web/pagetest/release.js build-web out/web-release

clean:
	rm -rf build build-dev build-asan build-fuzz build-web build-web-dev
