<?xml version="1.0"?>
<html><?php
if ($a) {
?>
<b>x</b>
<?php } ?>
