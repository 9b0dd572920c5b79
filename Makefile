# The two commands: `make play` and `make test`. Both install what is missing, then build.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_SECONDS ?= 600
FUZZ_JOBS  ?= 6
MAKE_BUILD ?= build-make
WEB_BUILD  ?= build-web
JOBS       ?= $(shell nproc)
CONTRACT   ?= ../shared/contract/check
# The builds made here stop at any warning (WERROR=OFF lets a newer compiler's new warnings through).
WERROR     ?= ON
# The normal build, as it is played and shipped: optimised, with line tables for a backtrace's files and
# lines (-g1: full debug information took a third of its compile).
NATIVE_CONFIG = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
                "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DCHIDON_WERROR=$(WERROR)
# Debian's emscripten under Debian's python, not one that a version manager's shim puts first on the PATH
# (the shim costs a fifth of a second a compile).
ifneq ($(wildcard /usr/bin/python3),)
export EMSDK_PYTHON ?= /usr/bin/python3
endif

.PHONY: play test test-first test-beside check deps build build-asan fuzz build-make web web-deps web-test \
        page-tests build-tests \
        web-bench bench lint screenshots install clean

play: build
	./$(BUILD)/chidon --data $(BUILD)/data

deps:
	@./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) $(NATIVE_CONFIG)
	cmake --build $(BUILD) -j $(JOBS)

# The sanitizers' build, with clang: address and undefined behaviour, and libFuzzer's coverage in every
# library, so the same build runs every test and the fuzz targets (see fuzz/). Debug (assertions on) at
# -O1, as the sanitizers advise: the tests take half the time they take at -O0. Line tables are the
# debug information the reports need to name a file and line.
build-asan: deps
	@if [ -f $(ASAN_BUILD)/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$$' $(ASAN_BUILD)/CMakeCache.txt; then \
	  echo "$(ASAN_BUILD) was configured with another compiler: made afresh"; rm -rf $(ASAN_BUILD); fi
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCHIDON_SANITIZE=ON -DCHIDON_FUZZ=ON \
	  -DCHIDON_BENCH=OFF -DCHIDON_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS (default ten minutes), FUZZ_JOBS at a time; one line a target.
fuzz: build-asan
	./fuzz/fuzz-all $(ASAN_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# CMake's default generator (Unix Makefiles), from nothing: it does not make the directory of a
# command's output by itself as Ninja does, and it sees a file generated in another folder only through
# a target's dependency. So it configures, makes every generated source (the fonts, the texts, the topic
# table) and builds the runtime, which compiles the font source made in tools/: a generated file whose
# directory nobody makes, or that a library reaches without depending on its target, fails here and
# not on a newcomer's first `cmake -S . -B build && cmake --build build`.
build-make: deps
	rm -rf $(MAKE_BUILD)
	cmake -S . -B $(MAKE_BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
	  -DCMAKE_C_FLAGS_DEBUG=-O0 -DCHIDON_TESTS=OFF -DCHIDON_BENCH=OFF -DCHIDON_WERROR=$(WERROR)
	cmake --build $(MAKE_BUILD) --target chidon_fonts chidon_texts_table chidon_topic_table \
	  chidon_runtime -j $(JOBS)

# The page in build-web/: the host tools natively first (the font converter, the picture generator,
# chidon-data, the text generator), which make the fonts, the data set and the game's texts; then the
# game compiled to WebAssembly with Debian's emscripten, and fribidi from Debian's source package
# (fetched by name when it is missing; without network, CHIDON_FRIBIDI_SOURCE=DIR names a directory that
# holds it). index.html needs http (see the README); chidon-offline.html opens straight from disk.
web: deps
	cmake -S . -B $(BUILD) $(NATIVE_CONFIG)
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
	@$(MAKE) --no-print-directory page-tests

# The page's tests on the builds as they are, two test files for each job (node would run one at a time
# on a machine of two cores): they mostly wait for the game's screens in real time, but each is a
# chromium that draws them, and every file at once on two cores made those screens miss their marks.
PAGE_JOBS  ?= $(shell echo $$(( $(JOBS) * 2 )))
page-tests:
	$(WEB_ENV) node --test --test-concurrency=$(PAGE_JOBS) web/tests/

# The page's goals measured on an emulated slow phone: its weight, the loading indicator and the first
# frame, script time while the game waits for a tap, a tap to its frame.
web-bench: web web-deps
	$(WEB_ENV) node web/bench/page_goals.mjs

# ctest runs one test more than JOBS at a time: the tests in a real window mostly wait for its clock.
TEST_JOBS  ?= $(shell echo $$(( $(JOBS) + 1 )))

# Every test twice. First the normal build, the page, then the normal build's tests beside the page's
# (both mostly wait for real time, a window or the game's screens in the page); beside all of that, at
# the idle priority (it takes only what they leave of the processors), the sanitizers' build and the
# Makefiles' one. Then the sanitizers' build's tests, which also run each fuzz target over its corpus and
# a fixed number of inputs more; then the command-line contract check when the shared checker is there;
# then the lint of the sources that differ from what passed it. Each step's output comes as a block when
# it ends.
test: deps
	@$(MAKE) --no-print-directory -j2 --output-sync=target test-first test-beside
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(TEST_JOBS)
	@if [ -f $(CONTRACT) ]; then python3 $(CONTRACT) $(BUILD)/chidon; else echo "contract check not present; skipped"; fi
	./scripts/lint $(BUILD) $(JOBS) $(ASAN_BUILD)

test-first:
	@$(MAKE) --no-print-directory build
	@$(MAKE) --no-print-directory -j2 --output-sync=target web web-deps
	@$(MAKE) --no-print-directory -j2 --output-sync=target build-tests page-tests

# The idle priority where the system lets one take it, else the lowest nice.
IDLE := $(shell chrt --idle 0 true 2>/dev/null && echo chrt --idle 0 || echo nice -n 19)
test-beside:
	$(IDLE) $(MAKE) --no-print-directory build-asan build-make

# The normal build's tests, on the build as it is.
build-tests:
	ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)

# The edit-build-test loop: the normal build, then its tests but those in a real window (which wait for
# its clock; make test runs them).
check: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS) -E '^WindowTest\.'

# clang-tidy with the checks of .clang-tidy, on the sources that differ from what passed it
# (scripts/lint.passed); fuzz/ (which only the sanitizers' build compiles) through that build's compile
# database, when that build is there. LINT_ALL=1 checks every source.
lint: build
	./scripts/lint $(if $(LINT_ALL),--all) $(BUILD) $(JOBS) $(ASAN_BUILD)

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
	rm -rf $(BUILD) $(ASAN_BUILD) $(MAKE_BUILD) $(WEB_BUILD)
