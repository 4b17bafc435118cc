-- Customers of the core-banking system: master data, addresses, due-diligence
-- scores and the log of data updates. Run inside the core-banking database;
-- re-runnable (CREATE TABLE IF NOT EXISTS only).
--
-- Customer numbers (nasabah_id) are VARCHAR(20): the report forms carry them
-- in 20-character columns (no_cif, id_pihak_lawan).

-- Customer master. jenis_id '1' = identity card (KTP), other codes other
-- documents; jenis_kelamin 'L' / 'P'; jenis_debitur '0' = individual, any
-- other code a business. kota_kab is the regulator's regency code of the
-- customer (4 characters). no_id may be longer than the 25 characters the
-- report forms keep; the imports cut it.
CREATE TABLE IF NOT EXISTS `nasabah` (
  `nasabah_id`    VARCHAR(20)  NOT NULL,
  `nama_nasabah`  VARCHAR(100) NOT NULL DEFAULT '',
  `jenis_id`      CHAR(1)      NOT NULL DEFAULT '1',
  `no_id`         VARCHAR(40)  NOT NULL DEFAULT '',
  `jenis_kelamin` CHAR(1)      NOT NULL DEFAULT 'L',
  `npwp`          VARCHAR(25)  NOT NULL DEFAULT '',
  `tempat_lahir`  VARCHAR(100) NOT NULL DEFAULT '',
  `tgllahir`      DATE         NULL DEFAULT NULL,
  `jenis_debitur` CHAR(1)      NOT NULL DEFAULT '0',
  `kota_kab`      VARCHAR(4)   NOT NULL DEFAULT '',
  `kode_kantor`   VARCHAR(10)  NOT NULL DEFAULT '',
  `tgl_register`  DATE         NULL DEFAULT NULL,
  `verifikasi`    TINYINT      NOT NULL DEFAULT 1,
  PRIMARY KEY (`nasabah_id`),
  KEY `idx_nasabah_no_id` (`no_id`),
  KEY `idx_nasabah_kantor` (`kode_kantor`),
  KEY `idx_nasabah_jenis_debitur` (`jenis_debitur`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One address row per customer: identity-card (ktp_), mailing (surat_) and
-- work (kerja_) addresses, each with the regulator's regency code. The loan
-- import picks the first of the three codes that lies in the bank's area.
CREATE TABLE IF NOT EXISTS `nasabah_alamat` (
  `nasabah_id`     VARCHAR(20)  NOT NULL,
  `ktp_alamat`     VARCHAR(255) NOT NULL DEFAULT '',
  `ktp_kota_kab`   VARCHAR(4)   NOT NULL DEFAULT '',
  `ktp_telpon`     VARCHAR(20)  NOT NULL DEFAULT '',
  `surat_alamat`   VARCHAR(255) NOT NULL DEFAULT '',
  `surat_kota_kab` VARCHAR(4)   NOT NULL DEFAULT '',
  `kerja_alamat`   VARCHAR(255) NOT NULL DEFAULT '',
  `kerja_kota_kab` VARCHAR(4)   NOT NULL DEFAULT '',
  PRIMARY KEY (`nasabah_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Customer due-diligence scores, one row per customer; each score runs from
-- 1 (low risk) to 3 (high risk). The savings and deposit imports turn their
-- sum divided by 7 into the customer's risk level (get_risiko_nasabah).
CREATE TABLE IF NOT EXISTS `nasabah_cdd_edd` (
  `nasabah_id`                  VARCHAR(20)  NOT NULL,
  `no_identitas_nilai`          DECIMAL(6,2) NOT NULL DEFAULT 0,
  `lokasi_usaha_nilai`          DECIMAL(6,2) NOT NULL DEFAULT 0,
  `bidang_usaha_nilai`          DECIMAL(6,2) NOT NULL DEFAULT 0,
  `nilai_transaksi_nilai`       DECIMAL(6,2) NOT NULL DEFAULT 0,
  `kegiatan_usaha_nilai`        DECIMAL(6,2) NOT NULL DEFAULT 0,
  `struktur_kepemilikkan_nilai` DECIMAL(6,2) NOT NULL DEFAULT 0,
  `tgl_penilaian`               DATE         NULL DEFAULT NULL,
  PRIMARY KEY (`nasabah_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Log of customer data updates. A verified update (verifikasi 1) within the
-- report month marks the customer's data as updated (status 1) in the
-- savings and deposit imports.
CREATE TABLE IF NOT EXISTS `nasabah_update` (
  `id`          BIGINT       NOT NULL AUTO_INCREMENT,
  `nasabah_id`  VARCHAR(20)  NOT NULL,
  `tgl_update`  DATETIME     NOT NULL,
  `verifikasi`  TINYINT      NOT NULL DEFAULT 0,
  `keterangan`  VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `idx_nasabah_update_nasabah_tgl` (`nasabah_id`, `tgl_update`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
