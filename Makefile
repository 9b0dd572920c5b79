# The two commands: `make play` and `make test`. Both install what is missing, then build.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_JOBS  ?= 6
JOBS       ?= $(shell nproc)
CONTRACT   ?= ../shared/contract/check

.PHONY: play test deps build build-asan build-fuzz fuzz lint screenshots install clean

play: build
	./$(BUILD)/chidon --data $(BUILD)/data

deps:
	@./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCHIDON_SANITIZE=ON -DCHIDON_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The fuzz targets: clang with libFuzzer and the sanitizers, in a build of their own (see fuzz/).
build-fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DCHIDON_SANITIZE=ON -DCHIDON_FUZZ=ON -DCHIDON_TESTS=OFF -DCHIDON_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target chidon_fuzz_targets

# Every fuzz target for FUZZ_SECONDS (default ten minutes), FUZZ_JOBS at a time; one line a target.
fuzz: build-fuzz
	./fuzz/fuzz-all $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# Every test twice: the normal build and the sanitizer build; each fuzz target over its corpus and a
# fixed number of inputs more; then the command-line contract check when the shared checker is there.
test: build build-asan build-fuzz
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS)
	@if [ -f $(CONTRACT) ]; then python3 $(CONTRACT) $(BUILD)/chidon; else echo "contract check not present; skipped"; fi

# clang-tidy with the checks of .clang-tidy, on the sources changed since they last passed.
lint: build
	./scripts/lint $(BUILD) $(JOBS)

# The README's screenshots, made by the program itself, headless.
screenshots: build
	./scripts/make-screenshots $(BUILD)/chidon $(BUILD)/data docs

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
