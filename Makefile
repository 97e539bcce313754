# Korvinel Gaming POS: the two commands are `make run` and `make test`.
SHELL := /bin/bash
BUILD_DIR ?= build/host
JOBS ?= $(shell nproc)
CONFIGURE = cmake -S host -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

.PHONY: run test deps web host program clean

deps:
	@scripts/install-deps.sh

# The page is built only when its inputs changed (scripts/build-page.sh), and
# the host build packs dist/ again only when a file in it changed.
web: deps
	@scripts/build-page.sh

# Everything: the programs, their tests and benchmarks.
host: web
	$(CONFIGURE)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program alone, which is all that `make run` needs.
program: web
	$(CONFIGURE)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target korvinel-pos

run: program
	$(BUILD_DIR)/src/app/korvinel-pos

test: host
	@scripts/test-all.sh

clean:
	rm -rf build dist
