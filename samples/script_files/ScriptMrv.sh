# Steps of the image generation. They run in the tool-chain folder, which holds the document
# as xml/MORVEL_customer_pinmap.tmp; the sample tool chain's build_image.sh stands in for the
# real image build and writes eeprom.mrv there.
echo "Building eeprom.mrv from xml/MORVEL_customer_pinmap.tmp in $PWD"
sh ./build_image.sh eeprom.mrv
echo "eeprom.mrv: $(wc -c < eeprom.mrv) bytes"
