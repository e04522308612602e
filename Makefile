# The two commands of the README. Both install what is missing first.
.PHONY: run test build clean

run:
	@bash tools/run-game.sh

test:
	@bash tools/run-tests.sh

build:
	@bash tools/setup.sh && cmake --preset release >/dev/null && cmake --build build/release

clean:
	rm -rf build
