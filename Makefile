# ORVEN-Q: the two everyday commands.
#   make run   install what is missing, build, install the plug-ins, render the demo
#   make test  install what is missing, build, run the whole test suite
#              (native tests, then the Windows cross build checked under Wine)
# Also: make test-linux (native tests only), make test-windows, make dist.
BUILD_DIR ?= build
JOBS ?= 2

export CCACHE_BASEDIR := $(CURDIR)

.PHONY: run test test-linux test-windows dist deps configure build build-run clean

# What `make run` installs and runs; the tests, benchmarks and their helpers
# are built by `make test` only.
RUN_TARGETS := OrvenQ_VST3 OrvenQ_LV2 OrvenQ_Standalone orvenq

run: build-run
	scripts/install-plugins.sh $(BUILD_DIR)
	@$(BUILD_DIR)/tools/orvenq render --preset "303 Classic 16" --set seqSync=0 --set seqRun=1 \
		--seconds 8 -o $(BUILD_DIR)/demo.wav > /dev/null
	@echo "Demo: the first factory preset's pattern, rendered to $(abspath $(BUILD_DIR))/demo.wav"
	@$(BUILD_DIR)/tools/orvenq render --midi resources/demo.mid -o $(BUILD_DIR)/demo-midi.wav > /dev/null
	@echo "Demo: a MIDI phrase (resources/demo.mid), rendered to $(abspath $(BUILD_DIR))/demo-midi.wav"

test: test-linux
	scripts/windows-test.sh

test-windows:
	scripts/windows-test.sh

dist:
	scripts/dist.sh

test-linux: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

deps:
	scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

build-run: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target $(RUN_TARGETS)

clean:
	rm -rf $(BUILD_DIR) build-win build-dist build-win-dist dist
