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

clean:
	rm -rf build
