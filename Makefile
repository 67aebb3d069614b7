# The README's commands. Each sets up what it needs on a fresh Debian 12 machine first.

# Debian packages the build, the program and the tests need.
PACKAGES := cmake ninja-build g++ make pkg-config \
            qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev \
            fonts-wine fonts-dejavu-core fonts-ipafont-gothic \
            dpkg-dev desktop-file-utils appstream lintian man-db
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: setup build run test test-all bench package package-test clean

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
# depend on the optimisation level.
test: setup
	cmake --preset release && cmake --build --preset release && ctest --preset release --output-on-failure
	cmake --preset dev && cmake --build --preset dev && ctest --preset dev --output-on-failure

# Everything, slow tests included.
test-all: test
	ctest --test-dir build/release --output-on-failure -L slow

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
