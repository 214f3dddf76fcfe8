# The two commands of the README: `make run` starts the demonstration, `make test` runs every test.
# Each installs the Debian packages that are missing, configures and builds first.

BUILD   ?= build
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

RUN_PACKAGES  := cmake make g++ qt6-base-dev libgl-dev fonts-liberation fonts-dejavu-core xdg-utils
TEST_PACKAGES := $(RUN_PACKAGES) libgtest-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick dbus-x11 \
                 clang clang-format clang-tidy libclang-rt-dev

.PHONY: run test build deps deps-test install clean

run: deps build
	cd $(BUILD)/app && ./molvek_demo

test: deps-test build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build:
	cmake --preset default -B $(BUILD) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

install: deps build
	cmake --install $(BUILD) --prefix $(PREFIX)

deps:
	@tools/install-deps.sh $(RUN_PACKAGES)

deps-test:
	@tools/install-deps.sh $(TEST_PACKAGES)

clean:
	rm -rf $(BUILD)
