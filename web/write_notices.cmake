# Writes NOTICES.txt: one notice for everything the page bundles that is not the project's own,
# the terminal view and Viz.js from the npm packages as installed, and, compiled into every
# program, Emscripten's runtime with the C and C++ libraries it brings (Debian's record of
# their licences is the complete one).
# Usage: cmake -D npm_modules=<node_modules> -D viz_licence_file=<file> -D emscripten_version=<v>
#              -D out=<NOTICES.txt> -P write_notices.cmake

set(xterm ${npm_modules}/@xterm/xterm)
set(fit ${npm_modules}/@xterm/addon-fit)
set(viz ${npm_modules}/@viz-js/viz)
set(qrcode ${npm_modules}/qrcode)
set(dijkstra ${npm_modules}/dijkstrajs)
set(fflate ${npm_modules}/fflate)
set(jed ${npm_modules}/jed)
function(cellsim_package_version folder variable)
    file(READ ${folder}/package.json package)
    string(JSON version GET "${package}" version)
    set(${variable} ${version} PARENT_SCOPE)
endfunction()
cellsim_package_version(${xterm} xterm_version)
cellsim_package_version(${fit} fit_version)
file(READ ${xterm}/LICENSE xterm_licence)
file(READ ${fit}/LICENSE fit_licence)
# page.js draws the QR pictures of card codes with qrcode, which finds its segments with dijkstrajs.
cellsim_package_version(${qrcode} qrcode_version)
cellsim_package_version(${dijkstra} dijkstra_version)
file(READ ${qrcode}/license qrcode_licence)
file(READ ${dijkstra}/LICENSE.md dijkstra_licence)
# and packs a card page into a ZIP with fflate.
cellsim_package_version(${fflate} fflate_version)
file(READ ${fflate}/LICENSE fflate_licence)
# Viz.js, which draws the lab's pictures, holds Graphviz and Expat compiled in.
# and looks up the page's words in its catalogues with Jed, which carries its notices in its
# source: its own (MIT) and that of the sprintf it holds (BSD).
cellsim_package_version(${jed} jed_version)
file(READ ${jed}/jed.js jed_source)
string(REGEX MATCH "A gettext compatible i18n library[^*]*" jed_licence "${jed_source}")
string(REGEX MATCH "sprintf\\(\\) for JavaScript[^*]*" jed_sprintf_licence "${jed_source}")
if(NOT jed_licence OR NOT jed_sprintf_licence)
    message(FATAL_ERROR "${jed}/jed.js no longer holds its licences where this file looks for them")
endif()
cellsim_package_version(${viz} viz_version)
file(READ ${viz_licence_file} viz_licence)
foreach(record emscripten graphviz libexpat1)
    if(NOT EXISTS /usr/share/doc/${record}/copyright)
        message(FATAL_ERROR "/usr/share/doc/${record}/copyright is missing; the notices name its licences from it (Debian's ${record} package)")
    endif()
    file(READ /usr/share/doc/${record}/copyright ${record}_licences)
endforeach()
file(WRITE ${out}
     "The page bundles these works of others, each under its own licence.\n\n"
     "== xterm.js and xterm.css: @xterm/xterm ${xterm_version}, https://github.com/xtermjs/xterm.js (MIT)\n\n"
     "${xterm_licence}\n\n"
     "== addon-fit.js: @xterm/addon-fit ${fit_version}, https://github.com/xtermjs/xterm.js (MIT)\n\n"
     "${fit_licence}\n\n"
     "== In page.js: qrcode ${qrcode_version}, https://github.com/soldair/node-qrcode (MIT)\n\n"
     "${qrcode_licence}\n\n"
     "== In page.js: dijkstrajs ${dijkstra_version}, https://github.com/tcort/dijkstrajs (MIT)\n\n"
     "${dijkstra_licence}\n\n"
     "== In page.js: fflate ${fflate_version}, https://github.com/101arrowz/fflate (MIT)\n\n"
     "${fflate_licence}\n\n"
     "== In page.js: jed ${jed_version}, https://github.com/SlexAxton/Jed (MIT)\n\n"
     "${jed_licence}\n"
     "${jed_sprintf_licence}\n\n"
     "== viz-global.js: @viz-js/viz ${viz_version}, https://github.com/mdaines/viz-js (MIT), with\n"
     "Graphviz (Eclipse Public License 1.0) and Expat (MIT) compiled in\n\n"
     "${viz_licence}\n"
     "The licences of Graphviz, as Debian's graphviz package records them:\n\n"
     "${graphviz_licences}\n"
     "The licence of Expat, as Debian's libexpat1 package records it:\n\n"
     "${libexpat1_licences}\n\n"
     "== In every program (listcell_capped.js, cellsim_lab.js and the others): the runtime of Emscripten ${emscripten_version}\n"
     "(MIT or University of Illinois/NCSA), with parts of the C library musl (MIT), the C++\n"
     "libraries libc++ and libc++abi and the compiler runtime compiler-rt (Apache-2.0 with LLVM\n"
     "exception) compiled in. Their licences, as Debian's emscripten package records them:\n\n"
     "${emscripten_licences}")

