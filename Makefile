# The README's commands. Each sets up what it needs on a fresh Debian 12 machine first.

# Debian packages the build, the program and the tests need.
PACKAGES := cmake ninja-build g++ make pkg-config \
            qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libcli11-dev \
            fonts-wine fonts-dejavu-core fonts-ipafont-gothic \
            dpkg-dev desktop-file-utils appstream lintian man-db \
            locales python3
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: setup build run test test-all bench fuzz package package-test clean

setup:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

build: setup
	cmake --preset release
	cmake --build --preset release

run: build
	./build/release/ui/main/kelvaro

# Every test except those labelled slow, in an optimised and a debug build: the results must not
# depend on the optimisation level. Then again on the MPFR extended arithmetic, the path of
# platforms without the x87 format, which must give the same bits.
test: setup
	cmake --preset release && cmake --build --preset release && ctest --preset release --output-on-failure
	cmake --preset dev && cmake --build --preset dev && ctest --preset dev --output-on-failure
	cmake --preset mpfr && cmake --build --preset mpfr && ctest --preset mpfr --output-on-failure

# Everything, slow tests included, and the whole suite under the address and undefined-behaviour
# sanitizers.
test-all: test
	ctest --test-dir build/release --output-on-failure -L slow
	ctest --test-dir build/mpfr --output-on-failure -L slow
	cmake --preset asan && cmake --build --preset asan && ctest --test-dir build/asan --output-on-failure --parallel $$(nproc)

# Each libFuzzer target for FUZZ_SECONDS from the corpus kept in fuzz/corpus (read only; what the
# run adds goes to build/fuzz/work). A disagreement stops the run and leaves its input there as
# build/fuzz/work/<target>-crash-*: keep it in fuzz/corpus/<target>/ as a regression case.
FUZZ_SECONDS ?= 60
FUZZERS := number_from_text number_to_text
fuzz: setup
	@$(MAKE) --no-print-directory setup PACKAGES="clang libclang-rt-14-dev"
	cmake --preset fuzz && cmake --build --preset fuzz --target $(addprefix kelvaro_fuzz_,$(FUZZERS))
	for f in $(FUZZERS); do \
	  mkdir -p build/fuzz/work/$$f && \
	  ./build/fuzz/fuzz/kelvaro_fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    $$([ -f fuzz/$$f.dict ] && echo -dict=fuzz/$$f.dict) -artifact_prefix=build/fuzz/work/$$f- \
	    build/fuzz/work/$$f fuzz/corpus/$$f || exit 1; \
	done

bench: build
	./build/release/bench/kelvaro_bench

# The Debian package of the optimised build: build/release/kelvaro_<version>_<arch>.deb.
package: build
	cd build/release && cpack -G DEB

# The package's checks, then a real install with dpkg, the installed programs and manual page,
# and a purge that must leave no file behind (as root; refuses if kelvaro is already installed).
package-test: package
	ctest --test-dir build/release --output-on-failure -L package
	$(SUDO) bash tests/packaging/install_round_trip.sh build/release/kelvaro_*.deb

clean:
	rm -rf build
