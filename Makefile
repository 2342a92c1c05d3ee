# A thin front for CMake and Ninja. Every target configures what it needs on a fresh clone.
BUILD      ?= build
ASAN_BUILD ?= build/asan
FUZZ_BUILD ?= build/fuzz
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
PREFIX     ?= /usr/local

CMAKE_FLAGS ?=

.PHONY: all deps run test asan bench fuzz install deb clean

all: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@sh tools/install-deps.sh

$(BUILD)/build.ninja:
	@sh tools/install-deps.sh
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

run: all
	cd sample && ../$(BUILD)/vorkel

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja:
	@sh tools/install-deps.sh
	CXX=clang++ cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DVORKEL_SANITIZE=ON $(CMAKE_FLAGS)

asan: $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

BENCH_BUILD ?= build/bench

bench:
	@sh tools/install-deps.sh
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORKEL_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BENCH_BUILD)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

# Each fuzz target runs for FUZZ_SECONDS on a copy of its seed corpus. Paths are absolute, as a
# target may work in a folder of its own; a finding is kept in FUZZ_BUILD.
fuzz:
	@sh tools/install-deps.sh
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVORKEL_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@for f in $(FUZZ_BUILD)/fuzz/fuzz_*; do \
	  name=$$(basename $$f); corpus=$(CURDIR)/$(FUZZ_BUILD)/corpus/$$name; mkdir -p $$corpus; \
	  [ -d fuzz/corpus/$$name ] && cp -r fuzz/corpus/$$name/. $$corpus/; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -artifact_prefix=$(CURDIR)/$(FUZZ_BUILD)/$$name- $$corpus || exit 1; \
	done

# The program, vorkel-puhe, the sample phrase file, the manual and the man page under PREFIX.
install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package of the Release build: $(BUILD)/vorkel_<version>_<arch>.deb.
deb: all
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
