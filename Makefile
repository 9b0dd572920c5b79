# The two commands: `make play` and `make test`. Both install what is missing, then build.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CONTRACT   ?= ../shared/contract/check

.PHONY: play test deps build build-asan bench screenshots install clean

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

# Every test twice: the normal build and the sanitizer build; then the command-line contract check
# when the shared checker is there.
test: build build-asan
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	@if [ -f $(CONTRACT) ]; then python3 $(CONTRACT) $(BUILD)/chidon; else echo "contract check not present; skipped"; fi

# The benchmarks, on the normal build: one line a figure at the end, ours, then the peer or the goal,
# then the ratio (bench/README.md holds the last run's table). Nothing here is a test.
bench: build
	./bench/run $(BUILD)

# The README's screenshots, made by the program itself, headless.
screenshots: build
	./scripts/make-screenshots $(BUILD)/chidon $(BUILD)/data docs

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
