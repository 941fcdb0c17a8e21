/*
 * Holds the setting names that code passes to Settings for lookups and that the record header
 * writes out. Each must match a key exactly as Settings::Load stores it, or Find fails and Value
 * falls back to "0", so renaming a constant's text silently turns that setting into zero.
 */
#pragma once

// Names of the config.ini settings, named once here.
namespace keys {
inline constexpr char kPortBitRate[] = "port_bit_rate";
inline constexpr char kMasterVersion[] = "Master_version";
// x_electrodes sets the column count of CoreRaster and the expected X size of TuneMultiFinger;
// y_electrodes sets the row count and the Y size. Both are written in the record header.
inline constexpr char kXElectrodes[] = "x_electrodes";
inline constexpr char kYElectrodes[] = "y_electrodes";
// The picture view derives its swipe and zoom thresholds from x_res; x_res and y_res are also
// written in the record header.
inline constexpr char kXRes[] = "x_res";
inline constexpr char kYRes[] = "y_res";
inline constexpr char kReferenceElectrodes[] = "reference_electrodes";
inline constexpr char kHoriSquares[] = "hori_squares";
inline constexpr char kVerSquares[] = "ver_squares";
inline constexpr char kXReverse[] = "x_reverse";
inline constexpr char kYReverse[] = "y_reverse";
// The threshold of the multi-finger lift view and of the threshold, zero-line, sum and peak modes
// of single-line raw data.
inline constexpr char kParameterValue[] = "parameter_value";
// These four are read as the qualification view's marker cells when it is shown and again on each
// complete frame.
inline constexpr char kFingXValue[] = "fingX_value";
inline constexpr char kFingYValue[] = "fingY_value";
inline constexpr char kNoiseXValue[] = "noiseX_value";
inline constexpr char kNoiseYValue[] = "noiseY_value";
inline constexpr char kSpiSpeedMe0X[] = "SPI_SPEED_ME0_X";
inline constexpr char kSpiSpeedMe0Y[] = "SPI_SPEED_ME0_Y";
inline constexpr char kSpiSpeedMe1LX[] = "SPI_SPEED_ME1_LX";
inline constexpr char kSpiSpeedMe1LY[] = "SPI_SPEED_ME1_LY";
inline constexpr char kXCross[] = "x_cross";
inline constexpr char kYCross[] = "y_cross";
inline constexpr char kQualifyLogFile[] = "qualify_log_file";
inline constexpr char kQualificationLines[] = "qualification_lines";
inline constexpr char kTuneXmlFile[] = "tune_xml_file";
inline constexpr char kTuneMrvFile[] = "tune_mrv_file";
inline constexpr char kNormalMrvFile[] = "normal_mrv_file";
inline constexpr char kMpVersion[] = "mp_version";
inline constexpr char kNormalXmlFile[] = "normal_xml_file";
inline constexpr char kOffsetFile[] = "offset_file";
inline constexpr char kSegmentFile[] = "segment_file";
inline constexpr char kOpenThreshold[] = "open_threshold";
inline constexpr char kOpenCheckThreshold[] = "open_check_threshold";
inline constexpr char kShortCheckThreshold[] = "short_check_threshold";
inline constexpr char kMasterHexFile[] = "master_hex_file";
inline constexpr char kSlaveDownloadFile[] = "slave_download_file";
// The replay viewer's last record file (its store is filled from replay.ini).
inline constexpr char kReplayLogFile[] = "replay_log_file";
} // namespace keys
