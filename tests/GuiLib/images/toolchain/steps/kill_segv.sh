sh ./build_image.sh eeprom.mrv
kill -SEGV $$
