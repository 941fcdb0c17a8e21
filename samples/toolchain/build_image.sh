# Stands in for the image tool chain: builds an image from the pin map it was given.
set -e
out="$1"
{
    printf '! VERSION 01\n'
    printf '# built in %s\n' "$(basename "$PWD")"
    cat xml/MORVEL_customer_pinmap.tmp
} > "$out.part"
mv "$out.part" "$out"
