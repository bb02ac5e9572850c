#!/bin/sh
# Joins the parts of a file divided by File Quarvel back into one file, and checks it
# against its checksum list when there is one. Start it with sh from any folder: it
# works in its own. @QUARVEL_WEB_SITE@
#
# sh SCRIPT [FOLDER]: the joined file goes into FOLDER (for parts in a folder that
# cannot be written), by default beside the parts.
#
# Nothing runs before the last line: a script cut short on its way does nothing.

# zsh (the login shell of macOS) reads it as sh does.
if [ -n "${ZSH_VERSION-}" ]; then
    emulate sh
fi
script=$0
# >>> For each file the writer puts here the joined name, its list and the parts with their sizes:
joined='film.avi'
list='film.avi.sha256'
count=2
parts() {
    part 'film.avi.001' 1000
    part 'film.avi.002' 500
}
# <<<

# Each argument is a line of the message.
fail() {
    printf '%s\n' "$@" >&2
    exit 1
}

main() {
if [ $# -gt 1 ]; then
    printf 'Usage: sh %s [FOLDER]\n' "$script" >&2
    exit 2
fi
dest=${1-}

# Everything below works on bytes, whatever the names hold.
LC_ALL=C
export LC_ALL
unset CDPATH
nl='
'
cr=$(printf '\r')
bom=$(printf '\357\273\277')

# A folder named for the joined file is named from where the script was started.
where=here
if [ -n "$dest" ]; then
    case $dest in
    /*) ;;
    *) dest=$PWD/$dest ;;
    esac
    [ -d "$dest" ] || fail "Nothing was joined: $dest is not a folder."
    where="in $dest"
fi

# The parts lie beside this script: work in its folder, wherever it was started from.
here=$(dirname -- "$script" && echo x) || fail "Cannot find the folder of this script."
here=${here%??}
case $here in
/*) ;;
*) here=./$here ;;
esac
cd -- "$here" || fail "Cannot change to the folder of this script."
out=${dest:-.}
folder=${dest:-$PWD}
target=$out/$joined

printf 'Joining %s part(s) into %s...\n' "$count" "${dest:+$dest/}$joined"
# Every part is looked at before anything is written: there, and of the size it was written
# with (a part cut short or grown is never joined, with a list or without).
missing=0
changed=0
first=
part() {
    [ -n "$first" ] || first=$1
    if [ -d "$1" ]; then
        printf 'Not a part but a folder: %s\n' "$1" >&2
        missing=1
    elif [ ! -f "$1" ]; then
        printf 'Missing part: %s\n' "$1" >&2
        missing=1
    elif ! size=$(wc -c <"$1"); then
        printf 'Cannot read part: %s\n' "$1" >&2
        changed=1
    # wc pads the number with blanks on some systems.
    elif [ $((size)) -ne "$2" ]; then
        printf 'Part of another size: %s holds %s bytes, not %s\n' "$1" $((size)) "$2" >&2
        changed=1
    fi
}
parts
[ "$missing" -eq 0 ] || fail "Nothing was joined: place all the parts beside this script."
[ "$changed" -eq 0 ] || fail "Nothing was joined: the parts named above are not as they were written; get them again."
if [ -e "$target" ] || [ -h "$target" ]; then
    fail "Nothing was joined: $joined already exists $where, and it is not replaced."
fi

# The checksum list, read as sha256sum -c reads it, decides whether the joined file is the one
# that was divided. A list that is there but cannot decide it stops the script.
unusable() {
    fail "Nothing was joined: $list cannot be used: $1." \
        "To join the parts without checking them, start this script as QUARVEL_NO_CHECK=1 sh \"$script\", or move $list out of this folder."
}

# The name of an escaped line: \\, \n and \r stand for a backslash and the line ends.
unescape() {
    rest=$name
    name=
    while :; do
        case $rest in
        *\\*) ;;
        *)
            name=$name$rest
            return 0
            ;;
        esac
        name=$name${rest%%\\*}
        rest=${rest#*\\}
        case $rest in
        \\*) name=$name\\ ;;
        n*) name=$name$nl ;;
        r*) name=$name$cr ;;
        *) return 1 ;;
        esac
        rest=${rest#?}
    done
}

# $1 in lower case, into low.
lower() {
    rest=$1
    low=
    while [ -n "$rest" ]; do
        c=${rest%"${rest#?}"}
        rest=${rest#?}
        case $c in
        A) c=a ;;
        B) c=b ;;
        C) c=c ;;
        D) c=d ;;
        E) c=e ;;
        F) c=f ;;
        esac
        low=$low$c
    done
}

# shellcheck disable=SC2125 # a pattern of 64 characters, used unquoted as one
q64=????????????????????????????????????????????????????????????????
expected=
unchecked=
if [ -n "${QUARVEL_NO_CHECK-}" ]; then
    unchecked="Not checked: QUARVEL_NO_CHECK is set."
elif [ ! -e "$list" ] && [ ! -h "$list" ]; then
    unchecked="Not checked: there is no $list beside this script."
else
    # shellcheck disable=SC2015 # unusable when either test fails
    [ -f "$list" ] && [ -r "$list" ] || unusable "it cannot be read"
    nr=0
    sums=0
    while IFS= read -r line || [ -n "$line" ]; do
        nr=$((nr + 1))
        line=${line%"$cr"}
        [ "$nr" -gt 1 ] || line=${line#"$bom"}
        case $line in
        '' | '#'*) continue ;;
        esac
        esc=
        case $line in
        \\*)
            esc=yes
            line=${line#?}
            ;;
        esac
        # HASH  NAME or HASH *NAME, or SHA256 (NAME) = HASH as sha256sum --tag writes it.
        hash=
        if [ ${#line} -ge 67 ]; then
            # shellcheck disable=SC2295 # $q64 matches as the pattern it is
            rest=${line#$q64}
            case $rest in
            ' '[' *']?*)
                hash=${line%"$rest"}
                name=${rest#??}
                ;;
            esac
        fi
        case $hash in
        *[!0-9a-fA-F]*) hash= ;;
        esac
        if [ -z "$hash" ] && [ ${#line} -ge 77 ]; then
            case $line in
            'SHA256 ('*)
                # shellcheck disable=SC2295 # $q64 matches as the pattern it is
                rest=${line%$q64}
                case $rest in
                *') = ')
                    hash=${line#"$rest"}
                    name=${rest#'SHA256 ('}
                    name=${name%') = '}
                    ;;
                esac
                ;;
            esac
        fi
        case $hash in
        '' | *[!0-9a-fA-F]*) unusable "line $nr is no checksum line" ;;
        esac
        [ -z "$esc" ] || unescape || unusable "line $nr is no checksum line"
        # sha256sum opens the name from the list's folder: ./NAME is NAME.
        while :; do
            case $name in
            ./?*) name=${name#./} ;;
            *) break ;;
            esac
        done
        sums=$((sums + 1))
        if [ "$name" = "$joined" ]; then
            lower "$hash"
            [ -z "$expected" ] || [ "$expected" = "$low" ] ||
                unusable "it gives $joined two different checksums"
            expected=$low
        fi
    done <"$list"
    [ "$sums" -gt 0 ] || unusable "it holds no checksum line"
    [ -n "$expected" ] || unusable "it has no line for $joined"
    if command -v sha256sum >/dev/null 2>&1; then
        tool=sha256sum
    elif command -v shasum >/dev/null 2>&1; then
        tool=shasum
    else
        expected=
        unchecked="Not checked: neither sha256sum nor shasum was found."
    fi
fi

# The parts go into a temporary file first, which becomes the joined file only when all is well.
tmp=
trap '[ -z "$tmp" ] || rm -f -- "$tmp"' EXIT
trap 'exit 1' HUP INT TERM
# A name left by an earlier run is passed over. The file is made in a command substitution, a
# subshell: a redirection that fails ends a POSIX shell when its command is a special built-in
# such as ":", and the subshell's end is the script's answer, with the shell's reason.
n=0
while [ -z "$tmp" ]; do
    next=$out/.rejoin-$$-$n.tmp
    if [ ! -e "$next" ] && [ ! -h "$next" ]; then
        if why=$({ set -C && : >"$next"; } 2>&1); then
            tmp=$next
        elif [ ! -e "$next" ] && [ ! -h "$next" ]; then
            [ -w "$out" ] || fail "Nothing was joined: the folder $folder is read-only." \
                "Copy the parts and this script into a folder you can write, or name a folder for the joined file: sh \"$script\" FOLDER"
            fail "Nothing was joined: cannot create a file in $folder: ${why##*: }"
        fi
    fi
    n=$((n + 1))
    [ "$n" -le 100 ] || fail "Nothing was joined: no free temporary name in $folder."
done
# The joined file is as private as its first part: its permission bits (never the set-id ones),
# less the umask, before a byte is in it. An empty file has no part to take them from.
if [ -n "$first" ]; then
    perm=$(ls -ld -- "$first") || fail "Nothing was joined: cannot read the permissions of $first."
    mode=0
    shift_by=6
    perm=${perm#?}
    for _ in u g o; do
        bits=0
        case $perm in r*) bits=$((bits + 4)) ;; esac
        case $perm in ?w*) bits=$((bits + 2)) ;; esac
        case $perm in ??[xst]*) bits=$((bits + 1)) ;; esac
        mode=$((mode + (bits << shift_by)))
        shift_by=$((shift_by - 3))
        perm=${perm#???}
    done
    mode=$((mode & ~0$(umask)))
    chmod "$(printf '%o' "$mode")" "$tmp" ||
        fail "Nothing was joined: cannot give $tmp the permissions of $first."
fi
# One subshell for all the copies; cat names a part that cannot be read.
why=$(part() {
    cat -- "$1" 2>&1 >>"$tmp" || exit 1
}
parts) || fail "Nothing was joined: the parts could not be copied into $folder: ${why:+${why#cat: }}${why:-the copy was stopped}"

checked=
if [ -n "$expected" ]; then
    if [ "$tool" = sha256sum ]; then
        actual=$(sha256sum <"$tmp") || fail "Nothing was joined: $tool failed."
    else
        actual=$(shasum -a 256 <"$tmp") || fail "Nothing was joined: $tool failed."
    fi
    actual=${actual%%[!0-9a-f]*}
    [ "$actual" = "$expected" ] ||
        fail "Nothing was joined: the parts do not match $list (a part is damaged or missing)."
    checked=yes
fi

# The joined name is made by a hard link, which fails when the name exists, whatever it is
# (a folder too); where the file system has no links, by mv after a last look.
gone="Nothing was joined: $joined appeared $where meanwhile, and it is not replaced."
if link "$tmp" "$target" 2>/dev/null; then
    # shellcheck disable=SC3013 # -ef: POSIX since 2024, and in dash, bash and busybox sh
    [ "$target" -ef "$tmp" ] || fail "$gone"
    rm -f -- "$tmp" || printf 'Cannot remove %s: it is a second name of %s.\n' "$tmp" "$joined" >&2
    tmp=
elif [ -e "$target" ] || [ -h "$target" ]; then
    fail "$gone"
else
    mv -- "$tmp" "$target" || fail "Nothing was joined: cannot rename $tmp to $joined."
    # A folder made under the name meanwhile takes the file in: then it is no joined file.
    if [ -e "$tmp" ] || [ ! -f "$target" ] || [ -h "$target" ]; then
        [ -e "$tmp" ] || rm -f -- "$target/${tmp##*/}"
        fail "$gone"
    fi
    tmp=
fi
if [ -n "$checked" ]; then
    printf 'Checked against %s: OK\n' "$list"
else
    printf '%s\n' "$unchecked" >&2
fi
printf 'Done: %s part(s) joined into %s.\n' "$count" "${dest:+$dest/}$joined"
}

main "$@"
