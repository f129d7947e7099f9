#!/usr/bin/env bash
# Checks that every #include in the source folders keeps to the layers: a lower layer never
# reaches an upper one. Each broken rule is printed as "file:line: ..." and the script fails.
# scripts/check-layers.sh [ROOT]   (default: the repository this script sits in)
#
# An include is resolved the way the compiler finds it here: "x.h" beside the including file
# first, then from the repository root (the only include folder the build adds); <x/y.h> from
# the root when its first folder is one of ours. Includes of files outside the repository
# (system and library headers) are not checked.
set -euo pipefail
ROOT=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$ROOT"

SOURCE_DIRS=(engine runtime paint data game ui platform app)
# Folders an include may name; anything else is a library or system header.
OUR_DIRS="engine runtime paint data game ui platform app tools tests bench fuzz"

# Rules, one a line: FROM DENIED [EXCEPT]
#   a file under FROM may not include a file under DENIED, unless that file is also under
#   EXCEPT. FROM "!x/" is every source file outside x/; DENIED "*" is every one of our files.
RULES=$(cat <<'EOF'
engine/        *          engine/
runtime/       paint/
runtime/       data/
runtime/       ui/
runtime/       platform/
runtime/       game/      game/common/
paint/         ui/
paint/         game/      game/common/
data/          ui/
data/          game/      game/common/
game/common/   ui/
game/common/   game/      game/common/
ui/framework/  ui/paint/
ui/framework/  ui/home/
ui/            game/root/
platform/      game/root/
!app/          app/
EOF
)

is_ours() {
    local first=${1%%/*}
    [[ " $OUR_DIRS " == *" $first "* ]]
}

# Prints "file<TAB>line<TAB>target" for every include of one of our files.
list_includes() {
    local file line text inc dir target
    while IFS= read -r file; do
        dir=$(dirname "$file")
        while IFS=: read -r line text; do
            if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
                inc=${BASH_REMATCH[1]}
                if [ -f "$dir/$inc" ]; then
                    target="$dir/$inc"
                else
                    target=$inc
                fi
                if [[ $target == *./* || $target == ./* ]]; then
                    target=$(realpath -m --relative-to=. "$target")
                fi
            elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
                target=${BASH_REMATCH[1]}
            else
                continue
            fi
            if is_ours "$target"; then
                printf '%s\t%s\t%s\n' "$file" "$line" "$target"
            fi
        done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" || true)
    done < <(find "${SOURCE_DIRS[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \
                  -o -name '*.inl' \) 2>/dev/null | sort)
}

under() {  # under PATH PREFIX: PATH lies in folder PREFIX ("*": anywhere, "!x/": outside x/)
    case $2 in
        "*") return 0 ;;
        "!"*) [[ $1 != "${2#!}"* ]] ;;
        *) [[ $1 == "$2"* ]] ;;
    esac
}

failures=0
while IFS=$'\t' read -r file line target; do
    while read -r from denied except; do
        [ -n "$from" ] || continue
        if under "$file" "$from" && under "$target" "$denied" &&
            ! { [ -n "${except:-}" ] && under "$target" "$except"; }; then
            if [[ $from == "!"* ]]; then
                rule="only ${from#!} may include $denied"
            elif [ "$denied" = "*" ]; then
                rule="$from may include nothing outside $except"
            elif [ -n "${except:-}" ]; then
                rule="$from may include nothing of $denied but $except"
            else
                rule="$from may include nothing of $denied"
            fi
            echo "$file:$line: includes $target, but $rule" >&2
            failures=$((failures + 1))
            break
        fi
    done <<<"$RULES"
done < <(list_includes)

if [ "$failures" -gt 0 ]; then
    echo "check-layers: $failures include(s) break the layer rules" >&2
    exit 1
fi
echo "check-layers: every include keeps to the layer rules"
