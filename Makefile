# The two commands a newcomer needs are `make play` and `make test`; both do all the set-up.
JOBS ?= $(shell nproc)

.PHONY: all bootstrap debug release asan clang test test-asan test-clang test-gles fuzz play package bench format clean

all: debug

bootstrap:
	@scripts/bootstrap.sh

debug: bootstrap
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

release: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

asan: bootstrap
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

clang: bootstrap
	@cmake --preset clang >/dev/null
	@cmake --build --preset clang -j $(JOBS)

test: debug
	@ctest --preset debug -j $(JOBS)

test-asan: asan
	@ctest --preset asan -j $(JOBS)

test-clang: clang
	@ctest --preset clang -j $(JOBS)

# Each libFuzzer program for FUZZ_SECONDS (a minute by default); new findings go to fuzz/findings.
FUZZ_SECONDS ?= 60
fuzz: bootstrap
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/fuzz.sh $(FUZZ_SECONDS)

# The game alone, not the tests and benchmarks: a first `make play` opens the window as soon as
# the game is built.
play: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target firstaid item_thumbnails
	@build/release/src/firstaid play

# build/release/firstaid_<version>_<arch>.deb, from the game alone.
package: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target firstaid item_thumbnails
	@cd build/release && cpack -G DEB

# The renderer's reference image under an OpenGL ES 3.0 context (the phone's renderer), built
# with only what that test needs.
test-gles: bootstrap
	@cmake --preset gles >/dev/null
	@cmake --build --preset gles -j $(JOBS)
	@ctest --preset gles

bench: release
	@build/release/benches/firstaid_benches

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
