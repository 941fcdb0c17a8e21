sh ./build_image.sh eeprom_D.mrv
