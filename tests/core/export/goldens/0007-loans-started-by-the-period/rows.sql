-- loans started by the period
INSERT INTO mirel_f0007 (no_cif, sandi_bank, jangka_waktu_mulai, jangka_waktu_jatuh_tempo, suku_bunga_persen, plafon) VALUES ('K1', '014', '2024-12-31', NULL, 7.125, 1234567.5), ('K2', '014', '2025-01-01', NULL, 0, 0);
