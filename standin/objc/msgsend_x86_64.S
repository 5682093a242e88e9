// objc_msgSend for x86-64 System V: finds the method for (receiver, selector)
// and jumps to it with every argument register and the stack as the caller
// left them. A nil receiver answers zero in the integer and vector result
// registers.
	.text
	.globl	objc_msgSend
	.type	objc_msgSend, @function
	.p2align 4
objc_msgSend:
	.cfi_startproc
	testq	%rdi, %rdi
	jnz	.Lsend
	xorl	%eax, %eax
	xorl	%edx, %edx
	pxor	%xmm0, %xmm0
	pxor	%xmm1, %xmm1
	ret
.Lsend:
	pushq	%rbp
	.cfi_def_cfa_offset 16
	.cfi_offset %rbp, -16
	movq	%rsp, %rbp
	.cfi_def_cfa_register %rbp
	// Six integer argument registers, %rax (vector count of a variadic
	// call) and eight vector registers; 192 bytes keep %rsp 16-aligned.
	subq	$192, %rsp
	movq	%rdi, 0(%rsp)
	movq	%rsi, 8(%rsp)
	movq	%rdx, 16(%rsp)
	movq	%rcx, 24(%rsp)
	movq	%r8, 32(%rsp)
	movq	%r9, 40(%rsp)
	movq	%rax, 48(%rsp)
	movdqa	%xmm0, 64(%rsp)
	movdqa	%xmm1, 80(%rsp)
	movdqa	%xmm2, 96(%rsp)
	movdqa	%xmm3, 112(%rsp)
	movdqa	%xmm4, 128(%rsp)
	movdqa	%xmm5, 144(%rsp)
	movdqa	%xmm6, 160(%rsp)
	movdqa	%xmm7, 176(%rsp)
	call	tolvane_standin_objc_dispatch
	movq	%rax, %r11
	movq	0(%rsp), %rdi
	movq	8(%rsp), %rsi
	movq	16(%rsp), %rdx
	movq	24(%rsp), %rcx
	movq	32(%rsp), %r8
	movq	40(%rsp), %r9
	movq	48(%rsp), %rax
	movdqa	64(%rsp), %xmm0
	movdqa	80(%rsp), %xmm1
	movdqa	96(%rsp), %xmm2
	movdqa	112(%rsp), %xmm3
	movdqa	128(%rsp), %xmm4
	movdqa	144(%rsp), %xmm5
	movdqa	160(%rsp), %xmm6
	movdqa	176(%rsp), %xmm7
	leave
	.cfi_def_cfa %rsp, 8
	jmp	*%r11
	.cfi_endproc
	.size	objc_msgSend, .-objc_msgSend

	.section .note.GNU-stack,"",@progbits
