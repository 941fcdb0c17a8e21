echo 'plain line'
echo 'out: <b>x</b>'
echo 'err: <b>x</b>' >&2
echo 'make: *** [eeprom] Error 2'
printf 'no line end'
sh ./build_image.sh eeprom.mrv
