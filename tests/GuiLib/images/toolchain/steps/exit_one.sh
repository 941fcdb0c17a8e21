sh ./build_image.sh eeprom.mrv
exit 1
