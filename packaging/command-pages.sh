#!/usr/bin/env bash
# The COMMANDS section of mirel-cli's manual page, as a help2man include file:
# `mirel-cli help COMMAND` of every command the program lists, turned into
# roff, so the page says what the program says.
set -euo pipefail
cli=$1
out=$2

# Option lines ("  --name <value>  text", the text going on indented) become
# tagged paragraphs; other lines stay text.
roff='
function esc(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    first = substr(s, 1, 1)
    if (first == "." || first == "\047")
        s = "\\&" s
    return s
}
NR == 1 { print ".SS " name; print ".B " esc($0); next }
/^Options:$/ { next }
/^$/ { print ".PP"; next }
/^  -/ {
    line = substr($0, 3)
    if (match(line, /  +/)) {
        tag = substr(line, 1, RSTART - 1)
        text = substr(line, RSTART + RLENGTH)
    } else {
        tag = line
        text = ""
    }
    print ".TP"
    print "\\fB" esc(tag) "\\fR"
    if (text != "")
        print esc(text)
    next
}
{ sub(/^ +/, ""); print esc($0) }
'

names=$("$cli" help | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p')
{
    printf '[COMMANDS]\n'
    for name in $names; do
        "$cli" help "$name" | awk -v name="$name" "$roff"
    done
} >"$out.tmp"
mv "$out.tmp" "$out"
