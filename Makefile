# A thin front for CMake and Ninja. Every target configures what it needs on a fresh clone.
BUILD         ?= build
ASAN_BUILD    ?= build/asan
FUZZ_BUILD    ?= build/fuzz
BENCH_BUILD   ?= build/bench
PORTABLE_BUILD ?= build/portable
JOBS          ?= $(shell nproc)
FUZZ_SECONDS  ?= 60
PREFIX        ?= /usr/local
CLANG_FORMAT  ?= clang-format
RUN_CLANG_TIDY ?= run-clang-tidy

CMAKE_FLAGS ?=

# Every C++ file of the program, its benchmarks and its fuzz targets.
FORMATTED = $(shell find src bench fuzz -name '*.cc' -o -name '*.h' | sort)

.PHONY: all deps run test asan portable bench fuzz install deb clean format format-check tidy FORCE

all: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@sh tools/install-deps.sh

# A build folder keeps the flags it was configured with in flags.stamp. When the flags differ, the
# stamp is rewritten and the folder configured afresh (its cache dropped, so a flag left out is
# gone too): CI's -DVORKEL_WERROR=ON is never lost in a folder reused from a build without it.
# CMake leaves build.ninja as it was when nothing in it changed, hence the touch.
%/flags.stamp: FORCE
	@mkdir -p $(@D)
	@printf '%s\n' '$(CMAKE_FLAGS)' | cmp -s - $@ || \
	  { rm -f $(@D)/CMakeCache.txt; printf '%s\n' '$(CMAKE_FLAGS)' >$@; }

$(BUILD)/build.ninja: $(BUILD)/flags.stamp
	@sh tools/install-deps.sh
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	@touch $@

run: all
	cd sample && ../$(BUILD)/vorkel

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja: $(ASAN_BUILD)/flags.stamp
	@sh tools/install-deps.sh
	CXX=clang++ cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DVORKEL_SANITIZE=ON $(CMAKE_FLAGS)
	@touch $@

asan: $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The unit tests without SSE2, so every fast path's plain form is built and passes the same tests.
$(PORTABLE_BUILD)/build.ninja: $(PORTABLE_BUILD)/flags.stamp
	@sh tools/install-deps.sh
	cmake -S . -B $(PORTABLE_BUILD) -G Ninja -DCMAKE_CXX_FLAGS=-U__SSE2__ $(CMAKE_FLAGS)
	@touch $@

portable: $(PORTABLE_BUILD)/build.ninja
	cmake --build $(PORTABLE_BUILD) -j $(JOBS)
	cd $(PORTABLE_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^e2e_'

$(BENCH_BUILD)/build.ninja: $(BENCH_BUILD)/flags.stamp
	@sh tools/install-deps.sh
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORKEL_BENCH=ON $(CMAKE_FLAGS)
	@touch $@

bench: $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target benchmarks
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target vorkel
	@for b in $(BENCH_BUILD)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done
	@echo "== bench/batch_vs_cat.sh"; VORKEL=$(BENCH_BUILD)/vorkel sh bench/batch_vs_cat.sh

# Each fuzz target runs for FUZZ_SECONDS on a copy of its seed corpus. Paths are absolute, as a
# target may work in a folder of its own; a finding is kept in FUZZ_BUILD. The folders a target
# makes are in FUZZ_BUILD/tmp, emptied after each target: a target stopped or crashed leaves
# nothing in /tmp.
$(FUZZ_BUILD)/build.ninja: $(FUZZ_BUILD)/flags.stamp
	@sh tools/install-deps.sh
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVORKEL_FUZZ=ON $(CMAKE_FLAGS)
	@touch $@

fuzz: $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@for f in $(FUZZ_BUILD)/fuzz/fuzz_*; do \
	  name=$$(basename $$f); corpus=$(CURDIR)/$(FUZZ_BUILD)/corpus/$$name; mkdir -p $$corpus; \
	  [ -d fuzz/corpus/$$name ] && cp -r fuzz/corpus/$$name/. $$corpus/; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  rm -rf $(CURDIR)/$(FUZZ_BUILD)/tmp; mkdir -p $(CURDIR)/$(FUZZ_BUILD)/tmp; \
	  TMPDIR=$(CURDIR)/$(FUZZ_BUILD)/tmp $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -rss_limit_mb=2048 -artifact_prefix=$(CURDIR)/$(FUZZ_BUILD)/$$name- $$corpus; \
	  status=$$?; rm -rf $(CURDIR)/$(FUZZ_BUILD)/tmp; [ $$status -eq 0 ] || exit 1; \
	done

# The style of .clang-format on every C++ file; format-check changes nothing and fails on any
# file that is not clean.
format:
	$(CLANG_FORMAT) -i $(FORMATTED)

format-check:
	@$(CLANG_FORMAT) --dry-run -Werror $(FORMATTED) && echo "format-check: every file clean"

# The checks of .clang-tidy on every file of src/ that the build compiles (its tests too), with
# the build's own flags; any finding fails. A g++ option clang lacks (the warning -Wno-restrict,
# link-time optimization's -fno-fat-lto-objects) is no finding, also with -Werror.
tidy: $(BUILD)/build.ninja
	@$(RUN_CLANG_TIDY) -p $(BUILD) -j $(JOBS) -quiet -extra-arg=-Wno-unknown-warning-option \
	  -extra-arg=-Wno-ignored-optimization-argument '$(CURDIR)/src/' >$(BUILD)/tidy.log 2>&1; \
	  status=$$?; sed 's/\x1b\[[0-9;]*m//g' $(BUILD)/tidy.log | grep -E 'warning:|error:' | sort -u; \
	  if [ $$status -ne 0 ]; then echo "tidy: findings above (all of it in $(BUILD)/tidy.log)"; \
	  exit 1; fi; echo "tidy: every file clean"

# The programs, the sample phrase file, the manual, the man pages and the completions under PREFIX.
install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian source and binary packages, built by dpkg-buildpackage from a copy of this tree in
# DEB_BUILD (the .dsc, the .tar.xz, the .changes, vorkel_<version>_<arch>.deb and its -dbgsym):
# building there leaves this tree as it was and keeps worktrees that share a parent folder apart.
# Missing build dependencies are named by dpkg-checkbuilddeps before anything is copied.
DEB_BUILD ?= $(BUILD)/deb

deb:
	$(if $(strip $(DEB_BUILD)),,$(error DEB_BUILD names no folder))
	dpkg-checkbuilddeps
	rm -rf $(DEB_BUILD)
	mkdir -p $(DEB_BUILD)/vorkel
	tar -c --exclude-vcs --exclude=./$(BUILD:/=) --exclude=./$(DEB_BUILD:/=) --exclude='./build-*' . \
	  | tar -x -C $(DEB_BUILD)/vorkel
	cd $(DEB_BUILD)/vorkel && dpkg-buildpackage -us -uc -j$(JOBS)

clean:
	rm -rf $(BUILD)
