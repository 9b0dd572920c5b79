# The two commands: `make play` and `make test`. Both install what is missing, then build.
BUILD      ?= build
ASAN_BUILD ?= build-asan
MAKE_BUILD ?= build-make
JOBS       ?= $(shell nproc)
CONTRACT   ?= ../shared/contract/check

.PHONY: play test deps build build-asan build-make lint screenshots install clean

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

# The program once more, from nothing, with CMake's default generator (Unix Makefiles), which does not
# make the directory of a command's output by itself as Ninja does: so a generated file whose directory
# nobody makes fails here, not on a newcomer's first `cmake -S . -B build && cmake --build build`.
build-make: deps
	rm -rf $(MAKE_BUILD)
	cmake -S . -B $(MAKE_BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHIDON_TESTS=OFF -DCHIDON_BENCH=OFF
	cmake --build $(MAKE_BUILD) --target chidon -j $(JOBS)

# Every test twice: the normal build and the sanitizer build; then the command-line contract check
# when the shared checker is there.
test: build build-asan build-make
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	@if [ -f $(CONTRACT) ]; then python3 $(CONTRACT) $(BUILD)/chidon; else echo "contract check not present; skipped"; fi

# clang-tidy with the checks of .clang-tidy, on the sources changed since they last passed.
lint: build
	./scripts/lint $(BUILD) $(JOBS)

# The README's screenshots, made by the program itself, headless.
screenshots: build
	./scripts/make-screenshots $(BUILD)/chidon $(BUILD)/data docs

# The game, chidon-data, the data and the desktop entry under PREFIX (make install PREFIX=~/.local);
# without it, under the prefix the build was configured with. DESTDIR= stages it as usual.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(MAKE_BUILD)
