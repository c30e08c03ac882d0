# What each archive of a release holds, as its README promises, and a check that opens an
# archive and compares. Sourced by packaging/release.sh and by .ci/run.

# The files of an archive, one a line, without the folder they all sit in, sorted.
archive_files() {
    local archive=$1
    case "$archive" in
        *.tar.gz) tar -tzf "$archive" ;;
        *.zip) unzip -Z1 "$archive" ;;
        *) echo "archive_files: neither a TGZ nor a ZIP: $archive" >&2; return 1 ;;
    esac | grep -v '/$' | sed 's|^[^/]*/||' | sort
}

archived_programs=(listcell_capped listcell_endless treecell_capped treecell_endless cellsim_lab)
# The learners' PDFs: no archive holds the notes for teachers, which hold the answers.
archived_lesson_pdfs=(guide.pdf worksheet.pdf)

# The console programs on Linux: bin/ and share/doc/cellsim/.
expected_linux_files() {
    printf 'bin/%s\n' "${archived_programs[@]}"
    printf 'share/doc/cellsim/%s\n' README.txt LICENSE guide.html "${archived_lesson_pdfs[@]}"
}

# The console programs on Windows, all at the top with the notice of the runtime they link.
expected_windows_files() {
    printf '%s.exe\n' "${archived_programs[@]}"
    printf '%s\n' README.txt LICENSE.txt guide.html winpthreads-notice.txt "${archived_lesson_pdfs[@]}"
}

# The web ZIP: the site for a web space, the page as one file, a README for teachers, the
# licence, the notices, the guide and the lesson PDFs.
expected_web_files() {
    printf '%s\n' README.txt cellsim.html LICENSE.txt NOTICES.txt guide.html "${archived_lesson_pdfs[@]}"
    printf 'site/%s\n' index.html page.js page.css worker.js xterm.js xterm.css addon-fit.js viz-global.js \
        LICENSE.txt NOTICES.txt guide.html "${archived_lesson_pdfs[@]}" \
        {list,tree}cell_{capped,endless}.js cellsim_lab.js cellsim_pictures.js
}

# Fails, saying what differs, where `archive` holds other files than `expected_...` lists.
check_archive() {
    local archive=$1 kind=$2 expected actual
    expected=$("expected_${kind}_files" | sort)
    actual=$(archive_files "$archive")
    if [ "$actual" != "$expected" ]; then
        echo "$archive holds other files than its README promises (< promised, > held):" >&2
        diff <(echo "$expected") <(echo "$actual") >&2 || true
        return 1
    fi
}
