cat > stdin.txt
read -r line || true
sh ./build_image.sh eeprom.mrv
