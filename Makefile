# Korvinel Gaming POS: the two commands are `make run` and `make test`.
SHELL := /bin/bash
BUILD_DIR ?= build/host
JOBS ?= $(shell nproc)

.PHONY: run test deps web host clean

deps:
	@scripts/install-deps.sh

web: deps
	npx vite build --logLevel warn

host: web
	cmake -S host -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: host
	$(BUILD_DIR)/src/app/korvinel-pos

test: host
	@scripts/test-all.sh

clean:
	rm -rf build dist
