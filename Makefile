# make        build the programs (build/bin/menurun, spotedit, menucheck) and spotedit.bmp
# make demo   install what is missing, build, open the player on the demo project
# make test   install what is missing, build, run the whole suite
# make sanitize  the suite again under AddressSanitizer + UndefinedBehaviorSanitizer, then make sanitize-thread
# make sanitize-thread  the tests of the programs' threads under ThreadSanitizer
# make fuzz   build the fuzz targets with clang and run each for FUZZ_SECONDS
# make bundle build/bundle: the demo handed on by build/bin/menurun-pack (with the Windows programs once made)
# make install  install the programs, desktop entries, icons and manual pages under PREFIX
# make package  build/menurun_VERSION-1_ARCH.deb, a Debian package of the same
# make test-handon  hand-on copies run in minimal Debian 11, 12 and 13 roots (needs root)
# make windows  build-windows/bin: the Windows programs and spotedit.bmp, cross-built with mingw-w64 (after make)
# make test-windows  the Windows build's tests under Wine, and its programs against the Linux ones
# make bench-windows  the Windows player's start-up under Wine against a minimal Win32 program

BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
THREAD_SANITIZE_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
WINDOWS_BUILD ?= build-windows
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
# Windows tests at once: scripts/wine-run runs at most this many (three in
# each of two Wine prefixes), the others would wait for a place.
WINE_JOBS ?= 6
# Extra CMake settings for every build (CI: -DMENURUN_WERROR=ON).
CMAKE_OPTIONS ?=
PREFIX ?= /usr/local

.PHONY: all build deps configure demo test sanitize sanitize-thread bench fuzz bundle test-handon install package windows test-windows bench-windows clean

all: build

deps:
	scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_OPTIONS)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

demo: deps build
	scripts/assemble-demo $(BUILD)
	cd $(BUILD)/demo && ./menurun

test: deps build
	cmake --build $(BUILD) -j $(JOBS) --target test_programs
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE '^(handon|win32e2e|windows)$$'

# The one way a copy is made: the build's own menurun-pack, on the demo.
bundle: deps build
	scripts/assemble-demo $(BUILD)
	$(BUILD)/bin/menurun-pack --replace $(if $(wildcard $(WINDOWS_BUILD)/bin/menurun.exe),--windows $(WINDOWS_BUILD)/bin) \
	  $(BUILD)/demo $(BUILD)/bundle

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: deps build
	cd $(BUILD) && cpack -G DEB

# The roots are made once and kept outside the checkout (scripts/handon-roots);
# the author's root gets the package.
# The roots' programs all start at once; on the busy machine that makes, the
# first sound of a root without a sound server can hold the window's paint
# for seconds while GStreamer sets itself up: a failing root is run once
# more, and fails when it fails again.
test-handon: package
	scripts/handon-roots
	cmake --build $(BUILD) -j $(JOBS) --target test_programs
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L '^handon$$' --repeat until-pass:2

# The core's unit and behaviour tests run with leak detection. The qt and
# e2e tests run with every check but that one: Qt Multimedia, GStreamer,
# PulseAudio, fontconfig and the GL drivers keep memory until exit by design,
# some of it held by worker threads or by libraries unloaded before the
# check, so their reports come and go with timing and name no frame of ours.
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMENURUN_SANITIZE=ON -DMENURUN_BENCH=OFF $(CMAKE_OPTIONS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target all test_programs
	cd $(SANITIZE_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -LE '^(qt|e2e|handon|win32e2e)$$'
	cd $(SANITIZE_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 ASAN_OPTIONS=detect_leaks=0 \
	  ctest --output-on-failure -j $(JOBS) -L '^(qt|e2e)$$'
	$(MAKE) sanitize-thread

# The tests of the threads the programs run: the background picture reads,
# the video pipelines with the player's own decoders and palette probe, and
# the whole player showing menus and clips. The libraries below ours are not
# instrumented: their own memory accesses go unchecked (reports about them
# would be noise), their locks are still seen. The player started by the
# end-to-end tests reports into the folder reports/, which must stay empty.
THREAD_TESTS := behaviour.player_picture_loading_test unit.video_decoders_test qt.video_frame_image_test \
  qt.video_view_test e2e.player_startup_test e2e.player_interaction_test e2e.player_video_test
empty :=
space := $(empty) $(empty)
sanitize-thread: deps
	cmake -S . -B $(THREAD_SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMENURUN_THREAD_SANITIZE=ON -DMENURUN_BENCH=OFF $(CMAKE_OPTIONS)
	cmake --build $(THREAD_SANITIZE_BUILD) -j $(JOBS) --target menurun $(subst .,_,$(THREAD_TESTS))
	rm -rf $(THREAD_SANITIZE_BUILD)/reports && mkdir $(THREAD_SANITIZE_BUILD)/reports
	cd $(THREAD_SANITIZE_BUILD) && TSAN_OPTIONS="ignore_noninstrumented_modules=1 log_path=$(abspath $(THREAD_SANITIZE_BUILD))/reports/race" \
	  ctest --output-on-failure -j $(JOBS) --fixture-exclude-setup test_programs -R '^($(subst $(space),|,$(THREAD_TESTS)))$$'
	@if [ -n "$$(ls -A $(THREAD_SANITIZE_BUILD)/reports)" ]; then cat $(THREAD_SANITIZE_BUILD)/reports/*; exit 1; fi

bench: deps build
	scripts/install-deps bench
	scripts/run-benchmarks $(BUILD)

fuzz: deps
	JOBS=$(JOBS) scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Static programs that import only Windows's own DLLs; the cross compiler
# and Wine come from Debian (scripts/install-deps windows). The editor's
# start-up picture is drawn by the Linux build's demo generator.
windows: deps build
	scripts/install-deps windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DMENURUN_PLATFORM=win32 \
	  -DCMAKE_BUILD_TYPE=MinSizeRel -DMENURUN_BENCH=OFF -DMENURUN_HOST_MAKE_DEMO=$(abspath $(BUILD))/bin/make_demo \
	  $(CMAKE_OPTIONS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The unit and behaviour tests built for Windows run under Wine, in a
# prefix made once per machine (scripts/wine-prefix); then, on the Linux
# side, menucheck.exe against menucheck on the same broken projects and
# the Windows programs end to end (tests/win32e2e). Those drive whole
# programs under Wine through the X server, where on a busy machine Wine
# now and then misses a focus change: a test of them that fails is run
# once more, and fails when it fails again.
test-windows: windows
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target test_programs
	scripts/wine-prefix >/dev/null
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(WINE_JOBS)
	cmake -S . -B $(BUILD) -DMENURUN_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD)) \
	  -DMENURUN_WINDOWS_BIN=$(abspath $(WINDOWS_BUILD))/bin
	cmake --build $(BUILD) -j $(JOBS) --target test_programs
	cd $(BUILD) && ctest --output-on-failure -j $(WINE_JOBS) -L '^windows$$'
	cd $(BUILD) && ctest --output-on-failure -j $(WINE_JOBS) -L '^win32e2e$$' --repeat until-pass:2

# The Windows build's player and the minimal Win32 program that shows the
# same picture (bench/win32/), timed under Wine by a benchmark of the
# Linux build (bench/wine_startup_bench.cpp).
bench-windows: windows
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target minimal_win32_viewer
	scripts/wine-prefix >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target wine_startup_bench
	$(BUILD)/bench/wine_startup_bench --windows-build=$(abspath $(WINDOWS_BUILD))

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(THREAD_SANITIZE_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)
