sh ./build_image.sh eeprom.mrv
