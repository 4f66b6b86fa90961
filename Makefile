# The two everyday commands; CMake does the real work.
#   make run   configure, build and start the game
#   make test  configure, build and run every test
.PHONY: run test build windows clean

MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

build:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/default/quorvane

test: build
	ctest --preset default -j $(JOBS)

# quorvane.exe for Windows, cross-built with mingw-w64 (see the README).
windows:
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)

clean:
	rm -rf build
