# The two everyday commands; CMake does the real work.
#   make run   configure, build and start the game
#   make test  configure, build and run every test
.PHONY: run test build clean

MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

build:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/default/quorvane

test: build
	ctest --preset default -j $(JOBS)

# Measurements, kept apart from the tests: the screen benchmarks, and every
# performance figure of full scripted runs beside its target.
.PHONY: bench measure
bench:
	cmake -S . -B build/bench --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
	  -DQUORVANE_TESTS=OFF -DQUORVANE_BENCHMARKS=ON -DQUORVANE_SOUND=OFF
	cmake --build build/bench -j $(JOBS) --target quorvane_bench
	./build/bench/bench/quorvane_bench

measure:
	JOBS=$(JOBS) bench/measure.sh

clean:
	rm -rf build
