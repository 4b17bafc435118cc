-- signed under 31, unsigned elsewhere, empty code
INSERT INTO mirel_f0200 (sandi_kantor, sandi_pos, jumlah) VALUES ('000', '4010000000', -1500.5), ('000', '3105000000', -2000.4), ('000', '3110000000', -7.5), ('000', '', 0);
