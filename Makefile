# The two commands: `make play` and `make test`. Both install what is missing, then build.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_JOBS  ?= 6
MAKE_BUILD ?= build-make
WEB_BUILD  ?= build-web
JOBS       ?= $(shell nproc)
CONTRACT   ?= ../shared/contract/check
# The builds made here stop at any warning (WERROR=OFF lets a newer compiler's new warnings through).
WERROR     ?= ON

.PHONY: play test deps build build-asan build-fuzz fuzz build-make web web-deps web-test web-bench bench lint \
        screenshots install clean

play: build
	./$(BUILD)/chidon --data $(BUILD)/data

deps:
	@./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHIDON_WERROR=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCHIDON_SANITIZE=ON -DCHIDON_BENCH=OFF \
	  -DCHIDON_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The fuzz targets: clang with libFuzzer and the sanitizers, in a build of their own (see fuzz/).
build-fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DCHIDON_SANITIZE=ON -DCHIDON_FUZZ=ON -DCHIDON_TESTS=OFF -DCHIDON_BENCH=OFF \
	  -DCHIDON_WERROR=$(WERROR)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target chidon_fuzz_targets

# Every fuzz target for FUZZ_SECONDS (default ten minutes), FUZZ_JOBS at a time; one line a target.
fuzz: build-fuzz
	./fuzz/fuzz-all $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The program once more, from nothing, with CMake's default generator (Unix Makefiles), which does not
# make the directory of a command's output by itself as Ninja does: so a generated file whose directory
# nobody makes fails here, not on a newcomer's first `cmake -S . -B build && cmake --build build`.
build-make: deps
	rm -rf $(MAKE_BUILD)
	cmake -S . -B $(MAKE_BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHIDON_TESTS=OFF -DCHIDON_BENCH=OFF \
	  -DCHIDON_WERROR=$(WERROR)
	cmake --build $(MAKE_BUILD) --target chidon -j $(JOBS)

# The page in build-web/: the host tools natively first (the font converter, the picture generator,
# chidon-data, the text generator), which make the fonts, the data set and the game's texts; then the
# game compiled to WebAssembly with Debian's emscripten, and fribidi from Debian's source package
# (fetched by name when it is missing; without network, CHIDON_FRIBIDI_SOURCE=DIR names a directory that
# holds it). index.html needs http (see the README); chidon-offline.html opens straight from disk.
web: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHIDON_WERROR=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS) --target chidon_fonts chidon_data chidon-textgen chidon
	CHIDON_FRIBIDI_SOURCE="$(CHIDON_FRIBIDI_SOURCE)" ./scripts/fetch-fribidi-source $(WEB_BUILD)/fribidi-source
	emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHIDON_HOST_BUILD=$(abspath $(BUILD)) \
	  -DCHIDON_WERROR=$(WERROR)
	cmake --build $(WEB_BUILD) -j $(JOBS)

# The page in a real browser (Debian's chromium driven by playwright-core, as web/package-lock.json
# pins it) and the WebAssembly build under node against the native one, with node's own test runner.
web-deps:
	cd web && npm ci --no-audit --no-fund --loglevel=error

# Where the page's tests, bench and screenshot find the builds.
WEB_ENV = CHIDON_NATIVE=$(abspath $(BUILD))/chidon CHIDON_DATA=$(abspath $(BUILD))/data \
          CHIDON_NODE=$(abspath $(WEB_BUILD))/chidon-node.js CHIDON_PAGE_DIR=$(abspath $(WEB_BUILD))

web-test: web build web-deps
	$(WEB_ENV) node --test web/tests/

# The page's goals measured on an emulated slow phone: its weight, the loading indicator and the first
# frame, script time while the game waits for a tap, a tap to its frame.
web-bench: web web-deps
	$(WEB_ENV) node web/bench/page_goals.mjs

# Every test twice: the normal build and the sanitizer build; each fuzz target over its corpus and a
# fixed number of inputs more; then the command-line contract check when the shared checker is there;
# then the page's tests; then the lint of what changed since it last passed (the first run checks every
# source: some six minutes on two cores).
test: build build-asan build-make build-fuzz
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS)
	@if [ -f $(CONTRACT) ]; then python3 $(CONTRACT) $(BUILD)/chidon; else echo "contract check not present; skipped"; fi
	$(MAKE) web-test
	./scripts/lint $(BUILD) $(JOBS) $(FUZZ_BUILD)

# clang-tidy with the checks of .clang-tidy, on the sources changed since they last passed; fuzz/ (which
# only the fuzz build compiles) through the fuzz build's compile database, when that build is there.
lint: build
	./scripts/lint $(BUILD) $(JOBS) $(FUZZ_BUILD)

# The benchmarks, on the normal build: one line a figure at the end, ours, then the peer or the goal,
# then the ratio (bench/README.md holds the last run's table). Nothing here is a test.
bench: build
	./bench/run $(BUILD)

# The README's screenshots, made by the program itself, headless, and the page's by headless chromium.
screenshots: build web web-deps
	./scripts/make-screenshots $(BUILD)/chidon $(BUILD)/data docs
	$(WEB_ENV) node web/tools/page_screenshot.mjs docs/screenshot-page.png docs/screenshot-page-phone.png

# The game, chidon-data, the data and the desktop entry under PREFIX (make install PREFIX=~/.local);
# without it, under the prefix the build was configured with. DESTDIR= stages it as usual.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(MAKE_BUILD) $(WEB_BUILD)
