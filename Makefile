# ORVEN-Q: the two everyday commands.
#   make run   install what is missing, build, install the plug-ins, render the demo
#   make test  install what is missing, build, run the whole test suite
BUILD_DIR ?= build
JOBS ?= 2

export CCACHE_BASEDIR := $(CURDIR)

.PHONY: run test test-linux deps configure build clean

run: build
	scripts/install-plugins.sh $(BUILD_DIR)
	@$(BUILD_DIR)/tools/orvenq render --midi resources/demo.mid -o $(BUILD_DIR)/demo.wav > /dev/null
	@echo "Demo phrase rendered to $(abspath $(BUILD_DIR))/demo.wav"

test: test-linux

test-linux: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

deps:
	scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

clean:
	rm -rf $(BUILD_DIR)
