<p>a</p>
<?php echo "never closed
<div>