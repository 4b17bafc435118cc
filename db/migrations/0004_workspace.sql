-- Tables the main reporting window reads: the form registry and the log of
-- archived months. Re-runnable: every statement is CREATE TABLE IF NOT EXISTS.

-- The forms of the report set, one row per form. Installation data: the
-- program only reads it, in ascending kode_form. nama_table is joined into
-- statements, so the reader accepts only plain lower-case names.
CREATE TABLE IF NOT EXISTS `mirel_ref_kode_form` (
  `id`         INT          NOT NULL AUTO_INCREMENT,
  `kode_form`  CHAR(4)      NOT NULL,
  `nama_form`  VARCHAR(250) NOT NULL DEFAULT '',
  `nama_table` VARCHAR(250) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  UNIQUE KEY `uq_mirel_ref_kode_form_kode_form` (`kode_form`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per archive code written by Update Status; a month may change to
-- the next only when the row of its archive code exists. last_updated is kept
-- by the server.
CREATE TABLE IF NOT EXISTS `mirel_backup_log` (
  `kode_arsip`   VARCHAR(50) NOT NULL,
  `tgl_laporan`  DATE        NOT NULL,
  `created_by`   VARCHAR(20) NOT NULL DEFAULT '',
  `last_created` DATETIME    NULL,
  `last_updated` TIMESTAMP   NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kode_arsip`),
  KEY `idx_mirel_backup_log_tgl_laporan` (`tgl_laporan`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
