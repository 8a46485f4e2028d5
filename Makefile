# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: deps deps-test configure build run test bench fuzz install screenshots clean

deps:
	bash scripts/install-deps.sh run

deps-test:
	bash scripts/install-deps.sh test

configure:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps configure
	cmake --build $(BUILD) --target vostrel -j $(JOBS)

run: build
	bash scripts/run.sh $(BUILD)/bin/vostrel

test: deps-test configure
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps-test
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOSTREL_BENCH=ON -DVOSTREL_TESTS=OFF
	cmake --build $(BUILD)-bench -j $(JOBS)
	bash scripts/bench.sh $(BUILD)-bench

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz

# Coverage-guided fuzzing of every fuzz_* target for FUZZ_SECONDS each (clang, libFuzzer).
FUZZ_SECONDS ?= 20
fuzz: deps-test
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja -DVOSTREL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined" "-DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link,address,undefined"
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	bash scripts/fuzz.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

# Installs under PREFIX (default /usr/local); DESTDIR is honoured for packaging.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The pictures of the user guide, made by the program under a private X server.
screenshots: build
	bash tests/e2e/screenshots.sh $(BUILD)/bin/vostrel docs/screenshots
