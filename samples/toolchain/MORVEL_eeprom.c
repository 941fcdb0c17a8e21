/*
 * MORVEL_eeprom.c of the sample tool chain: the EEPROM parameters the editor knows, with their
 * defaults. Only indented "#define EEP_..." lines count; the editor offers these names in
 * the EEPROM table's "Add" dialog and warns about document options that are not here.
 */
#include "MORVEL_eeprom.h"

/* Project information (the wizard fills these in) */
	#define EEP_CUSTOMER_NAME              NONE
	#define EEP_TP_MODULE_MAKER            NONE
	#define EEP_SENSOR_MAKER               NONE
	#define EEP_FAE_NAME                   NONE
	#define EEP_DATE                       NONE
	#define EEP_TUNE_FW_VERSION            000
	#define EEP_CUSTOMER_PROJECT_NICKNAME  NONE
	#define EEP_FINGERS_N_REPORT           0x05
	#define EEP_PRODUCT_PROPERTY           0x00
	#define EEP_OS_NAME                    0x00
	#define EEP_TP_SIZE                    070
	#define EEP_INTERFACE                  0x00
	#define EEP_PEN                        0
	#define EEP_ITO_PITCH_SIZE_X           50
	#define EEP_ITO_PITCH_SIZE_Y           50
	#define EEP_BN                         0
	#define EEP_CHIP_LOCATION              0x00
	#define EEP_TP_STRUCTURE               0x00
	#define EEP_PATTERN_TYPE               0x00
	#define EEP_COVER_LENS_MATERIAL        0x00
	#define EEP_COVER_LENS_THICKNESS       07
	#define EEP_SUBSTRATE_MATERIAL         0x00
	#define EEP_SUBSTRATE_THICKNESS        07

/* Panel and reports */
	#define EEP_X_RESOLUTION               1024
	#define EEP_Y_RESOLUTION               600
	#define EEP_REPORT_RATE                120
	#define EEP_SCAN_MODE                  0x1F
	#define EEP_FILTER_DEPTH               4
	#define EEP_DISTORTION_X               NO_DISTO
	#define EEP_DISTORTION_Y               NO_DISTO
	#define EEP_SPI_SPEED_ME0              2

/* Touch thresholds */
	#define EEP_M0_X_THR_ONEFINGER         50
	#define EEP_M0_Y_THR_ONEFINGER         50
	#define EEP_M0_THR_X_ZEROCROSSING      28
	#define EEP_M0_THR_Y_ZEROCROSSING      28
	#define EEP_M0_X_THR_MULTIFINGER       30
	#define EEP_M0_Y_THR_MULTIFINGER       30
	#define EEP_M1_LX_THR_MULTIFINGER      60
	#define EEP_M1_LY_THR_MULTIFINGER      60
	#define EEP_NOISE_THR                  35
	#define EEP_PALM_REJECT                1

/* Buttons (the buttons block of a document) */
	#define EEP_BUTTON_SCAN                0
	#define EEP_SPI_SPEED_ME0_B            0
	#define EEP_BUTTON_LOOP_COUNT_MAX      8
	#define EEP_BUTTON_NOISE_THR           20
	#define EEP_BUTTON_RAW_MAX_CLIP        0x3FF
	#define EEP_BUTTON_USE_INTEGRAL        0
	#define EEP_BUTTON_DETECT_RISING       1
	#define EEP_BUTTON_DEBUG_DISPLAY       0
