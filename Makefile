# The README's commands. Each installs the Debian packages that are missing, configures and builds first.
#   make run        builds the program alone (no test packages needed) and starts the demonstration
#   make test       builds everything and runs all tests (headless)
#   make install    installs under PREFIX;  make uninstall removes that installation again
#   make package    makes the Debian package molvek-demo_<version>_<arch>.deb in the build folder
# CMAKE_ARGS adds to the configure, e.g. CMAKE_ARGS=-DCMAKE_BUILD_TYPE=Debug.

BUILD      ?= build
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

RUN_PACKAGES     := cmake make g++ qt6-base-dev qt6-pdf-dev libgl-dev libxss-dev libxrandr-dev libwayland-dev wayland-protocols libdbus-1-dev libpng-dev fonts-liberation fonts-dejavu-core xdg-utils
PACKAGE_PACKAGES := $(RUN_PACKAGES) dpkg-dev file
TEST_PACKAGES    := $(PACKAGE_PACKAGES) libgtest-dev libbenchmark-dev xvfb xdotool x11-apps x11-utils imagemagick openbox \
                    desktop-file-utils appstream libx11-dev libxext-dev libxdamage-dev libxtst-dev libjpeg-dev \
                    libxfixes-dev dbus-daemon dbus-x11 clang clang-format clang-tidy libclang-rt-dev \
                    x11-xserver-utils xserver-xorg-core xserver-xorg-video-dummy weston qt6-wayland lintian \
                    orca at-spi2-core

# Configures the build folder with tests and benchmarks ON or OFF; skipped when it already is so and no
# CMAKE_ARGS are given (the build itself configures again when a CMakeLists.txt changes).
configure = $(if $(CMAKE_ARGS),,grep -qx 'MOLVEK_BUILD_TESTS:BOOL=$(1)' $(BUILD)/CMakeCache.txt 2>/dev/null ||) \
	cmake --preset default -B $(BUILD) -DMOLVEK_BUILD_TESTS=$(1) $(CMAKE_ARGS)

.PHONY: run program test install uninstall package deps deps-package deps-test clean

run: program
	cd $(BUILD)/app && ./molvek_demo

# The program and its program folder, nothing else: the window comes as soon as this is built.
program: deps
	$(call configure,OFF)
	cmake --build $(BUILD) -j $(JOBS) --target molvek_demo

test: deps-test
	$(call configure,ON)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The list of what `make install` put in place is kept per prefix, so that each installation can be removed
# (make uninstall PREFIX=...), and belongs to the build folder's owner also after `sudo make install`.
# CMake's install_manifest.txt is moved away: cpack writes it too, and one left behind by root would stop
# a later installation by the user.
installed_list = $(BUILD)/installed_files$(subst /,_,$(abspath $(PREFIX))).txt
install: program
	cmake --install $(BUILD) --prefix $(PREFIX)
	mv -f $(BUILD)/install_manifest.txt $(installed_list)
	chown --reference=$(BUILD) $(installed_list) 2>/dev/null || true

uninstall:
	cmake -DMANIFEST=$(installed_list) -P packaging/uninstall.cmake

package: deps-package program
	cd $(BUILD) && cpack

deps:
	@tools/install-deps.sh $(RUN_PACKAGES)

deps-package:
	@tools/install-deps.sh $(PACKAGE_PACKAGES)

deps-test:
	@tools/install-deps.sh $(TEST_PACKAGES)

clean:
	rm -rf $(BUILD)

# `make bench`: the screen benchmark (bench/screen/): the real program on Xvfb beside its floors, feh,
# nsxiv (where installed), in a window and full screen; prints every figure with its ratio to a peer or floor.
# BENCH_ARGS=--quick gives a short smoke run.
# The screen benchmark's own libraries are test packages too, so `make test` builds it and runs its smoke run.
BENCH_PACKAGES := $(TEST_PACKAGES) libpoppler-qt6-dev

.PHONY: bench
bench:
	@tools/install-deps.sh $(BENCH_PACKAGES)
	cmake --preset default -B $(BUILD) -DMOLVEK_BUILD_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS) --target molvek_screen_bench
	$(BUILD)/bench/screen/molvek_screen_bench $(BENCH_ARGS)
