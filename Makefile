# The two commands a newcomer needs are `make play` and `make test`; both do all the set-up.
JOBS ?= $(shell nproc)

.PHONY: all bootstrap debug release asan clang test test-asan test-clang fuzz play bench format clean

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

play: release
	@build/release/src/firstaid play

bench: release
	@build/release/benches/firstaid_benches

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
