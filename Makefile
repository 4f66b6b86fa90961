# The two everyday commands; CMake does the real work.
#   make run   configure, build and start the game (the game alone: no tests,
#              no GoogleTest needed)
#   make test  configure, build and run every test
.PHONY: run test build windows windows-zip clean install package

MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

build:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run:
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target quorvane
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

# quorvane.exe for Windows, cross-built with mingw-w64 (see CONTRIBUTING.md).
windows:
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)

# The archive for Windows players: build/windows/quorvane-<version>-windows-x64.zip
# (quorvane.exe stripped, README.txt, LICENSE.txt), as .ci/windows-check tests it.
windows-zip: windows
	cd build/windows && cpack

clean:
	rm -rf build

# Installing and packaging.
#   make install   install the program and its manual page under PREFIX
#                  (DESTDIR=/tmp/stage stages the files instead)
#   make package   build/package/quorvane_<version>_<arch>.deb: a release
#                  build with Debian's hardening flags, packed by CPack (needs
#                  dpkg-dev)
PREFIX ?= /usr/local

install: build
	cmake --install build/default --prefix $(PREFIX) --strip

package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package:
	cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build build/package -j $(JOBS)
	cd build/package && cpack

# Sanitizers and fuzzing.
#   make asan  build and run every test under AddressSanitizer and UBSan
#   make tsan  the sound's tests and a whole run under ThreadSanitizer (clang)
#   make fuzz  build the libFuzzer harness (clang) and fuzz for FUZZ_SECONDS;
#              new inputs collect in build/fuzz/corpus, findings in build/fuzz/
.PHONY: asan tsan fuzz
FUZZ_SECONDS ?= 60

asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The sound's threads (the player, the device's) under ThreadSanitizer
# (clang-14): the tone output and ring tests and a whole scripted run. Thread
# leaks are not reported: an interrupt ends the process at once, leaving the
# player's thread unjoined by design.
tsan:
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	mkdir -p build/fuzz/corpus
	build/fuzz/fuzz/creation_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -max_len=16384 -print_final_stats=1 -artifact_prefix=$(CURDIR)/build/fuzz/ \
	  $(CURDIR)/build/fuzz/corpus $(CURDIR)/fuzz/seeds
