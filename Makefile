# The README's commands. Each first installs what is missing for its own purpose, and only that
# (tools/setup.sh play, deb, windows, web, board, check or test): playing needs no test tools.
.PHONY: run test check build deb windows web serve-web board serve-board clean

run:
	@bash tools/run-game.sh

# Every build and every test (about half an hour on two cores); it ends with each step's times.
test:
	@bash tools/run-tests.sh

# The release build's tests alone: the quick check while editing.
check:
	@bash tools/run-tests.sh release

# build/play/program/sixshot, the game alone, as `make run` builds it.
build:
	@bash tools/setup.sh play && cmake --preset play >/dev/null && cmake --build --preset play

# dist/sixshot_VERSION_amd64.deb, for `apt install ./dist/sixshot_*.deb`.
deb:
	@bash tools/setup.sh deb && cmake --preset package >/dev/null && cmake --build --preset package && cd build/package && cpack -G DEB

# dist/sixshot-VERSION-windows-x86_64.zip: the cross-built sixshot.exe with data/ and README.txt.
windows:
	@bash tools/package-windows.sh

# build/web/dist/, the game as a web page, and dist/sixshot-VERSION-web.zip of the same.
# `make web BOARD=https://...` builds a world board's address into the page (without it, the
# page uses the board of the server that serves it, if that is one).
web:
	@bash tools/package-web.sh

# Serves build/web/dist/ on 127.0.0.1 and prints the address.
serve-web:
	@bash tools/serve-web.sh

# build/board/board/sixshot-board, the world board's server (docs/board.md).
board:
	@bash tools/setup.sh board && cmake --preset board >/dev/null && cmake --build --preset board

# The board and the web page on 127.0.0.1:8080, from one process, with an SQLite board in a
# folder of its own; prints the address.
serve-board:
	@bash tools/serve-board.sh

clean:
	rm -rf build
