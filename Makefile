# The README's commands. Each sets up what it needs on a fresh Debian 12 machine first.

# Debian packages the build of the two programs and their running need: the compiler and build
# tools, dpkg-buildflags for the release build's hardening, Qt, X11's client library, CLI11, MPFR
# (the engine's arithmetic where long double is not the x87 format), Boost's headers (the
# searches' integers beyond 128 bits) and the window's fonts.
RUN_PACKAGES := cmake ninja-build g++ make pkg-config dpkg-dev \
                qt6-base-dev libgl-dev libxcb1-dev libcli11-dev libmpfr-dev libboost-dev \
                fonts-wine fonts-dejavu-core fonts-ipafont-gothic
# And what the tests, the benchmarks, the Debian packages (CPack's generator finds the programs with
# file) and their checks need besides: the Python module is built with pybind11 for Debian's
# Python 3 and tested with its pytest.
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev file \
                 desktop-file-utils appstream lintian man-db bash-completion \
                 locales python3 xvfb openbox x11-utils xdotool xclip clang-format \
                 python3-dev pybind11-dev python3-pybind11 python3-pytest
PACKAGES := $(RUN_PACKAGES) $(TEST_PACKAGES)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: setup setup-run build programs run format format-check test test-all test-windows bench \
        bench-ratios bench-module fuzz package package-test clean

# Installs those of PACKAGES that are missing (setup-run: of RUN_PACKAGES only).
setup:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

setup-run:
	@$(MAKE) --no-print-directory setup PACKAGES="$(RUN_PACKAGES)"

# The whole optimised build: the programs and what their install needs, and the tests and
# benchmarks where their packages are installed.
build: setup-run
	cmake --preset release
	cmake --build --preset release

# The two programs alone, in the same optimised build that make test builds and tests: one
# configuration, so that going from one command to the other rebuilds nothing.
programs: setup-run
	cmake --preset release
	cmake --build --preset release --target kelvaro kelvaro-cli

# Without a display the program says so in one line and exits with status 1.
run: programs
	./build/release/ui/main/kelvaro

# The C++ sources as the tree's .clang-format writes them: format-check lists each file that
# differs and fails; format rewrites them in place.
# The list comes from git, so these need a git checkout.
FORMATTED_SOURCES = $(shell git ls-files '*.cpp' '*.h')
format-check: setup
	@[ -n "$(FORMATTED_SOURCES)" ] || { echo "format-check: no sources listed (not a git checkout?)"; exit 1; }
	@clang-format --dry-run --Werror $(FORMATTED_SOURCES)
	@echo "format-check: $(words $(FORMATTED_SOURCES)) files as .clang-format writes them"

format: setup
	@[ -n "$(FORMATTED_SOURCES)" ] || { echo "format: no sources listed (not a git checkout?)"; exit 1; }
	clang-format -i $(FORMATTED_SOURCES)

# The format check, then every test except those labelled slow, in an optimised and a debug
# build: the results must not depend on the optimisation level. Then again on the MPFR extended arithmetic, the path of
# platforms without the x87 format, which must give the same bits.
test: setup format-check
	cmake --preset release && cmake --build --preset release && ctest --preset release --output-on-failure
	cmake --preset dev && cmake --build --preset dev && ctest --preset dev --output-on-failure
	cmake --preset mpfr && cmake --build --preset mpfr && ctest --preset mpfr --output-on-failure

# Everything, slow tests included, the whole suite under the address and undefined-behaviour
# sanitizers, and the Windows build under Wine.
test-all: test
	ctest --test-dir build/release --output-on-failure -L slow
	ctest --test-dir build/mpfr --output-on-failure -L slow
	cmake --preset asan && cmake --build --preset asan && \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/leak_suppressions.txt:print_suppressions=0 \
	  ctest --test-dir build/asan --output-on-failure --parallel $$(nproc)
	$(MAKE) --no-print-directory test-windows

# The engine, kelvaro-cli and their tests (slow ones included) cross-built for 64-bit Windows
# with mingw-w64 and run under Wine, headless, in a Wine prefix of their own (build/windows/wine).
# The libraries the build needs are made for Windows first in build/windows-dependencies:
# GoogleTest built from Debian's sources with the same compiler, and CLI11's and Boost's headers
# (header only) with their CMake packages (Boost's headers are linked, not copied: 160 MB; its
# CMake files are copied, since they find the headers relative to their own real place). The
# window is not built: it needs Qt for Windows, which Debian does not ship.
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix wine64 googletest libcli11-dev libboost-dev
WINDOWS_DEPENDENCIES := build/windows-dependencies
test-windows: setup
	@$(MAKE) --no-print-directory setup PACKAGES="$(WINDOWS_PACKAGES)"
	cmake -S /usr/src/googletest -B $(WINDOWS_DEPENDENCIES)/googletest -G Ninja \
	  --toolchain $(CURDIR)/cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_INSTALL_PREFIX=$(CURDIR)/$(WINDOWS_DEPENDENCIES)
	cmake --build $(WINDOWS_DEPENDENCIES)/googletest && cmake --install $(WINDOWS_DEPENDENCIES)/googletest
	mkdir -p $(WINDOWS_DEPENDENCIES)/include $(WINDOWS_DEPENDENCIES)/share/cmake
	cp -r /usr/include/CLI $(WINDOWS_DEPENDENCIES)/include/
	cp -r /usr/share/cmake/CLI11 $(WINDOWS_DEPENDENCIES)/share/cmake/
	ln -sfn /usr/include/boost $(WINDOWS_DEPENDENCIES)/include/boost
	mkdir -p $(WINDOWS_DEPENDENCIES)/lib/boost/cmake
	cp -r $(wildcard /usr/lib/*/cmake/Boost-1.*) $(wildcard /usr/lib/*/cmake/boost_headers-1.*) \
	  $(WINDOWS_DEPENDENCIES)/lib/boost/cmake/
	cmake --preset windows && cmake --build --preset windows && ctest --preset windows

# Each libFuzzer target for FUZZ_SECONDS from the corpus kept in fuzz/corpus (read only; what the
# run adds goes to build/fuzz/work). A disagreement stops the run and leaves its input there as
# build/fuzz/work/<target>-crash-*: keep it in fuzz/corpus/<target>/ as a regression case.
FUZZ_SECONDS ?= 60
FUZZERS := number_from_text number_to_text notation_from_text
fuzz: setup
	@$(MAKE) --no-print-directory setup PACKAGES="clang libclang-rt-14-dev"
	cmake --preset fuzz && cmake --build --preset fuzz --target $(addprefix kelvaro_fuzz_,$(FUZZERS))
	for f in $(FUZZERS); do \
	  mkdir -p build/fuzz/work/$$f && \
	  ./build/fuzz/fuzz/kelvaro_fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    $$([ -f fuzz/$$f.dict ] && echo -dict=fuzz/$$f.dict) -artifact_prefix=build/fuzz/work/$$f- \
	    build/fuzz/work/$$f fuzz/corpus/$$f || exit 1; \
	done

bench: setup
	cmake --preset release && cmake --build --preset release --target kelvaro_bench
	./build/release/bench/kelvaro_bench

# The grid mode's whole process and the window's click against this machine's limits, side by side.
bench-ratios: setup
	cmake --preset release && cmake --build --preset release --target kelvaro-cli \
	  kelvaro_process_ratios kelvaro_trivial_program kelvaro_write_bytes kelvaro_ui_timing
	bash bench/ratios.sh build/release

# The Python module against the engine's benchmark and against kelvaro-cli, side by side.
bench-module: setup
	cmake --preset release && cmake --build --preset release --target kelvaro-cli \
	  kelvaro_search_bench kelvaro_python
	/usr/bin/python3 bench/module_ratios.py build/release

# The Debian packages of the optimised build, in build/release: kelvaro_<version>_<arch>.deb (the
# programs), kelvaro-dev_<version>_<arch>.deb (the library to build against) and
# python3-kelvaro_<version>_<arch>.deb (the Python module).
package: setup build
	cd build/release && cpack -G DEB

# The packages' checks, then a real install with dpkg, the installed programs, manual pages,
# library and module, and a purge that must leave no file behind (as root; refuses if kelvaro is already installed).
package-test: package
	ctest --test-dir build/release --output-on-failure -L package
	$(SUDO) bash tests/packaging/install_round_trip.sh build/release/kelvaro_*.deb \
	  build/release/kelvaro-dev_*.deb $(wildcard build/release/python3-kelvaro_*.deb)

clean:
	rm -rf build
