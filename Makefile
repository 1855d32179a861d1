# make run   installs what is missing, builds and starts Mendrix
# make test  installs what is missing, builds and runs every test
# make bench builds and runs the benchmarks
# make run-dravik, make run-lentor start the two tools
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMENDRIX_WERROR=ON

.PHONY: all deps configure build run run-dravik run-lentor test bench clean

all: build

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD)

run: build
	$(BUILD)/src/apps/mendrix/Mendrix

run-dravik: build
	$(BUILD)/src/apps/dravik/Dravik

run-lentor: build
	$(BUILD)/src/apps/lentor/Lentor

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j4

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$(basename $$b)"; "$$b" || exit 1; done

clean:
	rm -rf $(BUILD)
